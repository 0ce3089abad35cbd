#pragma once

// A quest task (quests and progression); answers neutrally until that subsystem is built.
class TaskEntity {
public:
    struct Info {
        static void InitStaticData();
    };
    static void ResetStaticParams();
};
