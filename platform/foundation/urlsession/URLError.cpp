/*
 * Builds the NSURLErrorDomain errors the session reports. makeURLError pairs a code with the fixed
 * text from describe and records the failing URL, so every error the task delivers carries both a
 * readable description and the URL of the request that failed.
 */
#include "platform/foundation/urlsession/URLError.h"

namespace platform {
namespace {

// Maps a code to its user-facing text. Only the untrusted-certificate text uses host, which it
// puts between curly quotes; any code not listed, NSURLErrorUnknown among them, gets the generic
// text.
std::string describe(long code, const std::string& host) {
  switch (code) {
    case NSURLErrorCancelled:
      return "cancelled";
    case NSURLErrorBadURL:
      return "unsupported URL";
    case NSURLErrorTimedOut:
      return "The request timed out.";
    case NSURLErrorUnsupportedURL:
      return "unsupported URL";
    case NSURLErrorCannotFindHost:
      return "A server with the specified hostname could not be found.";
    case NSURLErrorCannotConnectToHost:
      return "Could not connect to the server.";
    case NSURLErrorNetworkConnectionLost:
      return "The network connection was lost.";
    case NSURLErrorHTTPTooManyRedirects:
      return "too many HTTP redirects";
    case NSURLErrorBadServerResponse:
      return "The server returned a response the client could not read.";
    case NSURLErrorDataLengthExceedsMaximum:
      return "resource exceeds maximum size";
    case NSURLErrorSecureConnectionFailed:
      return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case NSURLErrorServerCertificateUntrusted:
      // With host "example.org" this reads "...pretending to be “example.org” which could put...".
      return "The certificate for this server is invalid. You might be connecting to a server that is pretending "
             "to be \u201c" +
             host + "\u201d which could put your confidential information at risk.";
    default:
      return "An unknown error occurred.";
  }
}

}  // namespace

// The userInfo holds exactly two entries, the description and the failing URL string; host is read
// only for NSURLErrorServerCertificateUntrusted.
NSError makeURLError(long code, const std::string& failingURL, const std::string& host) {
  return NSError(NSURLErrorDomain, code,
                 {{NSLocalizedDescriptionKey, describe(code, host)}, {NSURLErrorFailingURLStringErrorKey, failingURL}});
}

}  // namespace platform
