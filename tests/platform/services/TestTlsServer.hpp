// TestTlsServer: an HTTPS server on 127.0.0.1 whose certificate is made in memory as it starts,
// self-signed or issued by a certificate authority made with it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace rd::test {

// Every GET and POST that gets through the handshake is counted and answered 200 with the body
// a token renewal expects ({"id_token":"id-tls",…}), so a request that should have been refused
// shows up as a success.
class TestTlsServer {
  public:
    enum class Issuer { Self, Authority };

    // The certificate names `certifiedHost` (an IP address or a DNS name) as its only subject
    // alternative name.
    TestTlsServer(const std::string& certifiedHost, Issuer issuer);
    ~TestTlsServer();
    TestTlsServer(const TestTlsServer&) = delete;
    TestTlsServer& operator=(const TestTlsServer&) = delete;

    std::string BaseUrl() const;  // https://127.0.0.1:<port>
    // The authority that issued the certificate (or the certificate itself when self-signed),
    // as PEM text for a client to trust.
    const std::string& authorityPem() const { return authorityPem_; }
    int requests() const { return requests_; }

  private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    std::string authorityPem_;
    int port_ = 0;
    std::atomic<int> requests_{0};
};

}  // namespace rd::test
