#include "tools/https-fixtures/HttpsFixtureServer.h"

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <csignal>
#include <list>
#include <map>
#include <mutex>
#include <thread>

namespace morvik::testing {
namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using TlsStream = ssl::stream<tcp::socket>;

// Largest request body read; a bigger one makes http::read fail, and the connection closes without
// an answer.
constexpr std::uint64_t kBodyLimit = 64 * 1024 * 1024;

// Returns nullptr when the chain or key cannot be loaded, which listen and addIdentity turn into
// false.
std::shared_ptr<ssl::context> makeContext(const TlsIdentity& identity) {
  auto context = std::make_shared<ssl::context>(ssl::context::tls_server);
  ErrorCode error;
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3, error);
  // Serves weak certificates too: judging them is the client's work.
  SSL_CTX_set_security_level(context->native_handle(), 0);
  context->use_certificate_chain(asio::buffer(identity.certificateChainPem), error);
  if (error) {
    return nullptr;
  }
  context->use_private_key(asio::buffer(identity.privateKeyPem), ssl::context::pem, error);
  return error ? nullptr : context;
}

// The pieces of `body` up to `length`, as the answer trickles them.
std::vector<std::string_view> bodyPieces(std::string_view body, std::size_t length, std::size_t pieces) {
  // Pieces are ceil(length / pieces) bytes, the last one shorter: length 10 in 3 pieces gives 4, 4
  // and 2. Fewer pieces than asked can result: 2 bytes in 5 pieces gives two 1-byte pieces. Length
  // 0 gives none, so nothing is written.
  std::vector<std::string_view> result;
  // Zero is taken as one, which also keeps the division below from dividing by zero.
  pieces = std::max<std::size_t>(pieces, 1);
  const std::size_t pieceSize = (length + pieces - 1) / pieces;
  for (std::size_t offset = 0; offset < length; offset += pieceSize) {
    result.push_back(body.substr(offset, std::min(pieceSize, length - offset)));
  }
  return result;
}

}  // namespace

class HttpsFixtureServer::Implementation {
public:
  bool listen(const TlsIdentity& defaultIdentity, std::uint16_t port);
  std::uint16_t port() const { return port_; }
  bool addIdentity(const std::string& serverName, const TlsIdentity& identity);
  void answer(const std::string& target, FixtureAnswer answer);
  void setFallbackHandler(Handler handler);
  std::vector<RecordedRequest> requests() const;
  std::size_t connectionCount() const;
  void stop();

private:
  // Kept in a std::list so each element keeps its address while others are added or reaped, since
  // its thread holds a reference to it.
  struct Connection {
    std::unique_ptr<TlsStream> stream;
    int socket = -1;  // stays open until the connection is destroyed
    // 1-based order of acceptance, copied into each RecordedRequest.
    std::size_t number = 0;
    std::thread thread;
    bool finished = false;  // its thread has nothing left to do but return
  };

  // OpenSSL SNI callback installed on the default context; server is this Implementation.
  static int selectIdentity(SSL* ssl, int* alert, void* server);
  void acceptConnections();
  // Joins and drops the connections whose thread has finished, so a server
  // that runs for long keeps no dead threads. Called with mutex_ held.
  void reapFinishedConnections();
  void serve(Connection& connection);
  FixtureAnswer answerFor(const RecordedRequest& request);
  bool respond(TlsStream& stream, const FixtureAnswer& answer, bool clientKeepsAlive);
  // Waits `duration` unless the server stops first; false when it stopped.
  bool pause(std::chrono::milliseconds duration);

  asio::io_context io_;  // never run: every operation here is blocking
  tcp::acceptor acceptor_{io_};
  std::uint16_t port_ = 0;
  std::shared_ptr<ssl::context> defaultContext_;
  std::thread acceptThread_;

  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  // SNI name to context; a name not found keeps the default context.
  std::map<std::string, std::shared_ptr<ssl::context>> contextsByName_;
  // Scripted answers by request target or path; scripting a key again replaces the earlier answer.
  std::map<std::string, FixtureAnswer> answers_;
  Handler fallback_;
  std::vector<RecordedRequest> requests_;
  std::list<Connection> connections_;
  // Counts every accepted connection, reaped or not, and is what connectionCount returns.
  std::size_t acceptedConnections_ = 0;
};

bool HttpsFixtureServer::Implementation::listen(const TlsIdentity& defaultIdentity, std::uint16_t port) {
  std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the process
  // The default identity must load before anything listens.
  defaultContext_ = makeContext(defaultIdentity);
  if (!defaultContext_) {
    return false;
  }
  // The callback is set only on the default context, which every connection starts with.
  SSL_CTX_set_tlsext_servername_callback(defaultContext_->native_handle(), &Implementation::selectIdentity);
  SSL_CTX_set_tlsext_servername_arg(defaultContext_->native_handle(), this);

  ErrorCode error;
  // Loopback only. Port 0 lets the system pick, and the chosen port is read back from
  // local_endpoint below.
  const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), port);
  acceptor_.open(endpoint.protocol(), error);
  if (!error) {
    // reuse_address allows rebinding a fixed port whose earlier sockets still linger.
    acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
  }
  if (!error) {
    acceptor_.bind(endpoint, error);
  }
  if (!error) {
    acceptor_.listen(asio::socket_base::max_listen_connections, error);
  }
  if (!error) {
    port_ = acceptor_.local_endpoint(error).port();
  }
  if (error) {
    return false;
  }
  // Started only after every step succeeded, so a false return leaves no thread to join.
  acceptThread_ = std::thread([this] { acceptConnections(); });
  return true;
}

int HttpsFixtureServer::Implementation::selectIdentity(SSL* ssl, int*, void* server) {
  auto* self = static_cast<Implementation*>(server);
  const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
  if (name == nullptr) {
    // With no SNI name, the default identity stays. Returning OK lets the handshake continue
    // either way.
    return SSL_TLSEXT_ERR_OK;
  }
  // Locked because addIdentity may add names from another thread while handshakes run.
  std::lock_guard lock(self->mutex_);
  if (const auto found = self->contextsByName_.find(name); found != self->contextsByName_.end()) {
    // Swaps the certificate and key for this connection only.
    SSL_set_SSL_CTX(ssl, found->second->native_handle());
  }
  return SSL_TLSEXT_ERR_OK;
}

bool HttpsFixtureServer::Implementation::addIdentity(const std::string& serverName, const TlsIdentity& identity) {
  auto context = makeContext(identity);
  if (!context) {
    return false;
  }
  std::lock_guard lock(mutex_);
  // A name added again replaces its identity for later handshakes.
  contextsByName_[serverName] = std::move(context);
  return true;
}

void HttpsFixtureServer::Implementation::answer(const std::string& target, FixtureAnswer answer) {
  std::lock_guard lock(mutex_);
  answers_[target] = std::move(answer);
}

void HttpsFixtureServer::Implementation::setFallbackHandler(Handler handler) {
  std::lock_guard lock(mutex_);
  fallback_ = std::move(handler);
}

std::vector<RecordedRequest> HttpsFixtureServer::Implementation::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t HttpsFixtureServer::Implementation::connectionCount() const {
  std::lock_guard lock(mutex_);
  return acceptedConnections_;
}

void HttpsFixtureServer::Implementation::acceptConnections() {
  for (;;) {
    tcp::socket socket(io_);
    ErrorCode error;
    // Blocks without the lock, so scripting and stop() can proceed while it waits.
    acceptor_.accept(socket, error);
    std::lock_guard lock(mutex_);
    // stop() shuts the acceptor down, which makes accept return an error; checking stopped_ first
    // ends the loop instead of retrying.
    if (stopped_) {
      return;
    }
    if (error) {
      // Any other failed accept is skipped and accepting goes on.
      continue;
    }
    // Disables Nagle's algorithm so each header or piece written goes out at once rather than
    // being held for the next.
    socket.set_option(tcp::no_delay(true), error);
    // Joins finished threads before adding a new one, under the lock that reaping requires.
    reapFinishedConnections();
    Connection& connection = connections_.emplace_back();
    // Raw descriptor kept so stop() can shut the socket down while serve blocks on it.
    connection.socket = socket.native_handle();
    connection.number = ++acceptedConnections_;
    connection.stream = std::make_unique<TlsStream>(std::move(socket), *defaultContext_);
    // The reference stays valid because the element is removed only after finished is set and its
    // thread joined.
    connection.thread = std::thread([this, &connection] { serve(connection); });
  }
}

void HttpsFixtureServer::Implementation::serve(Connection& connection) {
  TlsStream& stream = *connection.stream;
  ErrorCode error;
  stream.handshake(ssl::stream_base::server, error);
  // The SNI name the client sent, recorded with each request; null when the handshake failed or no
  // name was sent.
  const char* serverName = error ? nullptr : SSL_get_servername(stream.native_handle(), TLSEXT_NAMETYPE_host_name);
  // Kept across requests, so bytes read past one request begin the next.
  boost::beast::flat_buffer buffer;
  // A failed handshake skips the loop and goes straight to shutdown.
  while (!error) {
    // A fresh parser for each request.
    http::request_parser<http::string_body> parser;
    parser.body_limit(kBodyLimit);
    http::read(stream, buffer, parser, error);
    if (error) {
      // Ends on a client close, a parse error or a body over kBodyLimit.
      break;
    }
    const auto& message = parser.get();
    RecordedRequest request{serverName != nullptr ? serverName : "",
                            connection.number,
                            std::string(message.method_string()),
                            std::string(message.target()),
                            {},
                            message.body()};
    for (const auto& field : message) {
      request.headers.emplace_back(field.name_string(), field.value());
    }
    {
      std::lock_guard lock(mutex_);
      // Recorded before answering, so requests() shows it even while the answer is delayed or
      // stalled.
      requests_.push_back(request);
    }
    // respond returns false when the connection must not carry another request.
    if (!respond(stream, answerFor(request), message.keep_alive())) {
      break;
    }
  }
  ::shutdown(connection.socket, SHUT_RDWR);
  // The socket was shut down above, but its descriptor stays open. finished is set under the lock
  // so that reaping joins this thread only when it is about to return.
  std::lock_guard lock(mutex_);
  connection.finished = true;
}

void HttpsFixtureServer::Implementation::reapFinishedConnections() {
  connections_.remove_if([](Connection& connection) {
    if (connection.finished) {
      // The thread returns right after setting finished, so this join waits at most for it to
      // leave serve.
      connection.thread.join();
    }
    return connection.finished;
  });
}

FixtureAnswer HttpsFixtureServer::Implementation::answerFor(const RecordedRequest& request) {
  Handler fallback;
  {
    std::lock_guard lock(mutex_);
    // The full target, query included, is tried before the path alone, so a script for the exact
    // target wins.
    for (const std::string& key : {request.target, request.path()}) {
      if (const auto found = answers_.find(key); found != answers_.end()) {
        // A copy, since the map may change once the lock is released.
        return found->second;
      }
    }
    // Copied so the handler runs outside the lock; a handler calling answer() or requests() would
    // otherwise block on the non-recursive mutex.
    fallback = fallback_;
  }
  // An unscripted request gets a 404 whose body names the target.
  return fallback ? fallback(request) : FixtureAnswer::text(404, "no answer scripted for " + request.target);
}

bool HttpsFixtureServer::Implementation::respond(TlsStream& stream, const FixtureAnswer& answer,
                                                 bool clientKeepsAlive) {
  ErrorCode error;
  // The return value means: keep reading requests on this connection.
  switch (answer.kind) {
    case FixtureAnswer::Kind::closeWithoutAnswer:
      // Closes without writing anything.
      return false;
    case FixtureAnswer::Kind::rawBytes:
      asio::write(stream, asio::buffer(answer.rawBytes), error);
      // Raw answers are written whole, with no delay or pieces; raw() sets closeAfterAnswer, so
      // the connection then ends.
      return !error && !answer.closeAfterAnswer;
    case FixtureAnswer::Kind::response:
      break;
  }
  // A stop during the delay ends the connection with nothing sent.
  if (!pause(answer.delayBeforeHeaders)) {
    return false;
  }
  http::response<http::empty_body> head;
  head.version(11);
  head.result(static_cast<unsigned>(answer.status));
  for (const auto& [name, value] : answer.headers) {
    head.insert(name, value);
  }
  // A scripted Content-Length is kept even when it disagrees with the body, letting a test send a
  // body shorter or longer than announced.
  if (head.find(http::field::content_length) == head.end()) {
    head.content_length(answer.body.size());
  }
  if (answer.closeAfterAnswer) {
    head.set(http::field::connection, "close");
  }
  http::response_serializer<http::empty_body> serializer(head);
  // A header error leaves error set, so the body loop below writes nothing.
  http::write_header(stream, serializer, error);

  // The number of body bytes to send. A 100-byte body with stallAfterBodyBytes 30 sends 30, and a
  // stall value beyond the body sends it all. Content-Length still states the full size, so a
  // stalled client waits for more.
  const std::size_t sent = std::min(answer.stallAfterBodyBytes.value_or(answer.body.size()), answer.body.size());
  const auto pieces = bodyPieces(answer.body, sent, answer.bodyPieces);
  for (std::size_t index = 0; index < pieces.size() && !error; ++index) {
    // A pause comes before each piece after the first; a stop mid-trickle ends the connection.
    if (index > 0 && !pause(answer.pauseBetweenPieces)) {
      return false;
    }
    asio::write(stream, asio::buffer(pieces[index].data(), pieces[index].size()), error);
  }
  // A stalled answer holds the connection open and silent until stop() wakes this wait.
  if (answer.stallAfterBodyBytes) {
    std::unique_lock lock(mutex_);
    stopping_.wait(lock, [this] { return stopped_; });
    return false;
  }
  // Keeps the connection only if the writes worked, the client asked for keep-alive, and the
  // script did not ask to close.
  return !error && clientKeepsAlive && !answer.closeAfterAnswer;
}

bool HttpsFixtureServer::Implementation::pause(std::chrono::milliseconds duration) {
  std::unique_lock lock(mutex_);
  if (duration <= std::chrono::milliseconds::zero()) {
    return !stopped_;  // a timed wait sleeps even for nothing: never start one
  }
  // wait_for returns true once stopped_ is set, so this returns false then; a full wait returns
  // true.
  return !stopping_.wait_for(lock, duration, [this] { return stopped_; });
}

void HttpsFixtureServer::Implementation::stop() {
  {
    std::lock_guard lock(mutex_);
    // A second call returns at once, including the one from the destructor.
    if (stopped_) {
      return;
    }
    stopped_ = true;
  }
  // Wakes every pause and stall so their threads can finish.
  stopping_.notify_all();
  ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
  // Shutting the acceptor down above unblocks accept; once its thread is joined, connections_ no
  // longer grows.
  if (acceptThread_.joinable()) {
    acceptThread_.join();
  }
  {
    // Shutting each socket down unblocks the reads and writes in every serve thread.
    std::lock_guard lock(mutex_);
    for (const auto& connection : connections_) {
      ::shutdown(connection.socket, SHUT_RDWR);
    }
  }
  // Joined outside the lock because each serve takes mutex_ before it returns; threads already
  // reaped are no longer in the list.
  for (auto& connection : connections_) {
    connection.thread.join();
  }
}

// Returns nullptr when the identity cannot be loaded or the port cannot be bound; otherwise the
// server is already listening.
std::unique_ptr<HttpsFixtureServer> HttpsFixtureServer::start(const TlsIdentity& defaultIdentity, std::uint16_t port) {
  auto implementation = std::make_unique<Implementation>();
  if (!implementation->listen(defaultIdentity, port)) {
    return nullptr;
  }
  return std::unique_ptr<HttpsFixtureServer>(new HttpsFixtureServer(std::move(implementation)));
}

HttpsFixtureServer::HttpsFixtureServer(std::unique_ptr<Implementation> implementation)
    : implementation_(std::move(implementation)) {}

// Stops and joins every thread before the Implementation is destroyed.
HttpsFixtureServer::~HttpsFixtureServer() { stop(); }

std::uint16_t HttpsFixtureServer::port() const { return implementation_->port(); }

bool HttpsFixtureServer::addIdentity(const std::string& serverName, const TlsIdentity& identity) {
  return implementation_->addIdentity(serverName, identity);
}

void HttpsFixtureServer::answer(const std::string& target, FixtureAnswer answer) {
  implementation_->answer(target, std::move(answer));
}

void HttpsFixtureServer::setFallbackHandler(Handler handler) {
  implementation_->setFallbackHandler(std::move(handler));
}

std::vector<RecordedRequest> HttpsFixtureServer::requests() const { return implementation_->requests(); }

std::size_t HttpsFixtureServer::connectionCount() const { return implementation_->connectionCount(); }

void HttpsFixtureServer::stop() { implementation_->stop(); }

}  // namespace morvik::testing
