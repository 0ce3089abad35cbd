#pragma once

// The map objects' shared configuration (map objects); answers neutrally until that subsystem is built.
class BaseMapObjectBehaviour {
public:
    static void InitStaticParams();
};
