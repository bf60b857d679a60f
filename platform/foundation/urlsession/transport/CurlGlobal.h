#pragma once

namespace platform::transport {

// Initialises libcurl once per process, before the first worker thread
// exists, and ignores SIGPIPE: OpenSSL writes to sockets without
// MSG_NOSIGNAL, and a server that hangs up must not end the process.
// Thread-safe; neither libcurl nor OpenSSL is ever cleaned up (workers may
// outlive main).
void ensureCurlInitialized();

}  // namespace platform::transport
