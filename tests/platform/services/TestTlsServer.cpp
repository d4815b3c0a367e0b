// TestTlsServer: P-256 keys and X.509 certificates made with OpenSSL, served by cpp-httplib.
#include "TestTlsServer.hpp"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>

namespace rd::test {

namespace {

// Deleters for the unique_ptr aliases below, so keys and certificates are released even when Check
// throws halfway.
struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeCertificate {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, FreeKey>;
using Certificate = std::unique_ptr<X509, FreeCertificate>;

// Throws with the name of the failed step, so a setup problem is not mistaken for a refused
// connection in the test itself.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string{"test certificate: "} + what + " failed");
}

Key NewKey() {
    Key key{EVP_EC_gen("P-256")};
    Check(key != nullptr, "EVP_EC_gen");
    return key;
}

// `value` is in OpenSSL's configuration syntax, such as "critical,CA:FALSE". Call it after the
// public key is set, since the "hash" key identifier is computed from that key.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    // Declares that there is no configuration database behind the context, so values cannot refer
    // to named sections.
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "X509V3_EXT_conf_nid");
    const int added = X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores its own copy, so this one is freed in either case, and before the check
    // that may throw.
    X509_EXTENSION_free(extension);
    Check(added == 1, "X509_add_ext");
}

// Valid from a minute ago for an hour; signed by `issuer` with `issuerKey`, or by itself when
// `issuer` is null.
Certificate NewCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer,
                           EVP_PKEY* issuerKey,
                           const std::vector<std::pair<int, std::string>>& extensions) {
    // Shared by all servers in the process, so no two certificates made here carry the same serial
    // number.
    static std::atomic<long> serial{1};
    Certificate certificate{X509_new()};
    Check(certificate != nullptr, "X509_new");
    X509* cert = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    Check(X509_set_version(cert, 2) == 1, "X509_set_version");
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    Check(X509_set_pubkey(cert, key) == 1, "X509_set_pubkey");
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    // A self-signed certificate takes its issuer name from its own subject, so the subject must be
    // filled in before this point.
    X509* signer = issuer != nullptr ? issuer : cert;
    Check(X509_set_issuer_name(cert, X509_get_subject_name(signer)) == 1, "X509_set_issuer_name");
    for (const auto& [nid, value] : extensions)
        AddExtension(cert, signer, nid, value);
    // Signing comes last because the signature covers the names, dates and extensions set above.
    // X509_sign returns the signature's size, or 0 on failure.
    Check(X509_sign(cert, issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0, "X509_sign");
    return certificate;
}

std::string Pem(X509* certificate) {
    BIO* bio = BIO_new(BIO_s_mem());
    Check(bio != nullptr && PEM_write_bio_X509(bio, certificate) == 1, "PEM_write_bio_X509");
    char* data = nullptr;
    // `data` points into the BIO's own memory, so the text is copied out before the BIO is freed.
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

bool IsIpAddress(const std::string& host) {
    return host.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

TestTlsServer::TestTlsServer(const std::string& certifiedHost, Issuer issuer) {
    const Key key = NewKey();
    // A client that connects to an IP address looks for it among the IP entries, so the same text
    // under "DNS:" would not match.
    const std::string altName = (IsIpAddress(certifiedHost) ? "IP:" : "DNS:") + certifiedHost;
    const std::vector<std::pair<int, std::string>> serverExtensions{
        {NID_basic_constraints, "critical,CA:FALSE"},
        {NID_ext_key_usage, "serverAuth"},
        {NID_subject_alt_name, altName},
    };
    Certificate certificate;
    if (issuer == Issuer::Self) {
        certificate = NewCertificate(key.get(), certifiedHost, nullptr, nullptr, serverExtensions);
        // With no separate authority, the certificate itself is what a client would have to trust.
        authorityPem_ = Pem(certificate.get());
    } else {
        // The authority's key is needed only to sign. It is freed at the end of this block, and
        // clients need just the PEM text.
        const Key authorityKey = NewKey();
        const Certificate authority =
            NewCertificate(authorityKey.get(), "Test Authority", nullptr, nullptr,
                           {{NID_basic_constraints, "critical,CA:TRUE"},
                            {NID_key_usage, "critical,keyCertSign,cRLSign"},
                            {NID_subject_key_identifier, "hash"}});
        certificate = NewCertificate(key.get(), certifiedHost, authority.get(), authorityKey.get(),
                                     serverExtensions);
        authorityPem_ = Pem(authority.get());
    }
    // The server takes its own references to the certificate and key.
    server_ = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
    Check(server_->is_valid(), "httplib::SSLServer");
    const auto answer = [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        res.set_content(R"({"id_token":"id-tls","refresh_token":"r-tls","expires_in":"3600"})",
                        "application/json");
    };
    server_->Get(".*", answer);
    server_->Post(".*", answer);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // The last check before the thread starts. A constructor that throws never runs its
    // destructor, so a thread already started would have nobody to join it.
    Check(port_ > 0, "bind_to_any_port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits for the accept loop, so the server can be reached, and stopped, as soon as the
    // constructor returns.
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
}

// Joins before the members are destroyed, since the handler counts into requests_.
TestTlsServer::~TestTlsServer() {
    server_->stop();
    thread_.join();
}

std::string TestTlsServer::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

}  // namespace rd::test
