#pragma once

#include "model/AuthTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace OrvelComm {

// Plain login data. Never printed.
class UnsecureAuthenticationModel {
public:
    std::string GetUsername() const { return username_; }
    void SetUsername(std::string_view username) { username_ = std::string(username); }
    std::vector<std::byte> GetPassword() const { return password_; }
    void SetPassword(const std::vector<std::byte>& password) { password_ = password; }
    void Update(const UnsecureAuthenticationModel& other);
    void Clear();

private:
    std::string username_;
    std::vector<std::byte> password_;
};

// Secure login data: the matrix's login token, the client login token and
// the digest that the desktop client computes. Never printed.
class SecureAuthenticationModel {
public:
    static constexpr size_t kClientLoginTokenSize = 24;

    std::string GetUsername() const { return username_; }
    void SetUsername(std::string_view username) { username_ = std::string(username); }
    std::vector<std::byte> GetLoginToken() const { return loginToken_; }
    void SetLoginToken(const std::vector<std::byte>& token) { loginToken_ = token; }
    std::vector<std::byte> GetClientLoginToken() const { return clientLoginToken_; }
    void SetClientLoginToken(const std::vector<std::byte>& token) { clientLoginToken_ = token; }
    void SetClientLoginToken(const std::byte* data, unsigned char length);
    // A fresh 24-byte client token from the system's cryptographic random
    // source; false (token left empty) when that source fails.
    bool RandomizeClientLoginToken();
    std::vector<std::byte> GetSecureDigest() const { return secureDigest_; }
    void SetSecureDigest(const std::vector<std::byte>& digest) { secureDigest_ = digest; }
    void Clear();

private:
    std::string username_;
    std::vector<std::byte> loginToken_;
    std::vector<std::byte> clientLoginToken_;
    std::vector<std::byte> secureDigest_;
};

// The session's credentials and what the matrix said of the user.
class KeltoUser {
public:
    void Reset();
    void Update(bool isAdministrator, bool isRestrictionFileRequired);
    bool IsAdministrator() const { return administrator_; }
    bool IsRestrictionFileRequired() const { return restrictionFileRequired_; }
    UnsecureAuthenticationModel& GetUnsecureAuth() { return unsecure_; }
    const UnsecureAuthenticationModel& GetUnsecureAuth() const { return unsecure_; }
    SecureAuthenticationModel& GetSecureAuth() { return secure_; }
    const SecureAuthenticationModel& GetSecureAuth() const { return secure_; }

private:
    UnsecureAuthenticationModel unsecure_;
    SecureAuthenticationModel secure_;
    bool administrator_ = false;
    bool restrictionFileRequired_ = true;
};

// One user session that the matrix reports in its connection list.
class UserSessionModel {
public:
    UserSessionModel(const std::string& username, unsigned int ip, Kelto::AuthTable::Flags flags)
        : username_(username), ip_(ip), flags_(flags)
    {
    }
    std::string GetUsername() const { return username_; }
    unsigned int GetIP() const { return ip_; }
    Kelto::AuthTable::Flags GetFlags() const { return flags_; }

private:
    std::string username_;
    unsigned int ip_;
    Kelto::AuthTable::Flags flags_;
};

} // namespace OrvelComm
