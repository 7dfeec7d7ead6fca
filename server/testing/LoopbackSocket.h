#pragma once

namespace server::testkit {

// A plain TCP connection to a port on this machine, for clients that hold sockets open or send
// by hand: the file descriptor, or -1 when the connection was refused.
int ConnectLoopback(int port);

}  // namespace server::testkit
