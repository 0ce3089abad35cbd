#pragma once

#include <functional>

namespace testserver {

// Binds a listening socket to a port below the kernel's range for outgoing
// connections and returns it, or 0. A port taken from that range can be
// picked by any client's connect() while the server is stopped, so a
// restart on the same port would then fail; below it only another listener
// competes, and a taken port is simply passed over. `tryBind` binds to the
// port it is given and says whether that worked; after a few taken ports it
// is given 0, and returns the port the kernel chose.
int BindListenPort(const std::function<int(int port)>& tryBind);

}  // namespace testserver
