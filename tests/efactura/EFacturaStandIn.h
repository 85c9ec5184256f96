#pragma once
// Shared by the e-Factura network tests: a database with the invoice, parameter and option
// tables and a stored token, the e-Factura stand-in over HTTPS with a test CA (trusted as the
// extra CA), its control file and its request log.

#include "core/ORVHttpClient.h"
#include "core/ORVNetConfig.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSettings.h"
#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelParam.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvtest {

/// The access token the stand-in accepts; long and recognisable, so a leak shows.
inline const std::string kEFacturaToken = "eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjQxMDI0NDQ4MDB9.SECRET-TOKEN-d41d8cd98f00b204";

/// Stores `pair` (access token, "#", refresh token) in `db` as the settings dialog does;
/// an empty pair removes the stored token.
inline void storeEFacturaToken(ORVSQLDatabase& db, const std::string& pair) {
  db.exec("DELETE FROM optiuni WHERE ctx='EFACTURA' AND opt='access_token'");
  if(pair.empty()) return;
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(ORVString(pair).scramble().toBase64()));
  db.execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('EFACTURA', 'access_token', ?)", binds);
}

/// Starts the stand-in with a test CA made in `dir` (trusted as the extra CA), its control
/// file dir/control.json ("{}" unless already written) and the uploaded bodies in `dir`;
/// the "Servicii" settings point the program at it. stopEFacturaStandIn undoes the rest.
inline std::unique_ptr<StandIn> startEFacturaStandIn(TempDir& dir) {
  auto made = run({sourceDir() + "/tests/standins/make-test-ca.sh", dir.path()});
  EXPECT_EQ(made.status, 0) << made.err;
  ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
  ORVNetConfig::httpTimeoutMs = 5000;
  ORVSQLDatabase::setBusyTimeout(300);
  if(access(dir.file("control.json").c_str(), F_OK) != 0) writeFile(dir.file("control.json"), "{}");
  auto server = std::make_unique<StandIn>(
      std::vector<std::string>{sourceDir() + "/tests/standins/efactura_server.py", "--cert", dir.file("server.pem"),
                               "--key", dir.file("server.key"), "--token", kEFacturaToken, "--control",
                               dir.file("control.json"), "--body-dir", dir.path(), "--lifetime", "120"});
  ORVSettings::write("Servicii", "efactura_api", ("https://127.0.0.1:" + std::to_string(server->port())).c_str());
  return server;
}

/// Undoes what startEFacturaStandIn set, once the stand-in is gone.
inline void stopEFacturaStandIn() {
  ORVSettings::clearProcessValues();
  ORVNetConfig::setExtraCaFile("");
  ORVNetConfig::resetTimeouts();
  ORVSQLDatabase::setBusyTimeout(0);
  ORVHttpClient::setTraceEnabled(false);
}

/// The JSON objects of a stand-in's request log `log`, one a line.
inline std::vector<nlohmann::json> eFacturaRequests(const std::string& log) {
  std::vector<nlohmann::json> out;
  size_t start = 0;
  for(size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(nlohmann::json::parse(log.substr(start, end - start)));
  return out;
}

/// The requests of `server` once `count` of them are logged (the log line follows the
/// reply, so a client may be done before its request shows), or what came in 5 s.
inline std::vector<nlohmann::json> awaitEFacturaRequests(StandIn& server, size_t count) {
  std::vector<nlohmann::json> got = eFacturaRequests(server.output());
  for(int i = 0; i < 200 && got.size() < count; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    got = eFacturaRequests(server.output());
  }
  return got;
}

class EFacturaStandIn : public ::testing::Test {
protected:
  TempDir dir;
  std::unique_ptr<ModelDatabase> db;
  std::unique_ptr<StandIn> server;

  void SetUp() override {
    ORVSQLDatabase::setBusyTimeout(300);
    db = std::make_unique<ModelDatabase>();
    ORVModelFacturaBase::createTable();
    ORVModelParamFactura::createTable();
    db->db().exec("INSERT INTO param_facturi (id, serie, nr, zero_prefix) VALUES (1, 'FX', 1, 0)");
    db->db().exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
    db->db().exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'cui', 'RO 18547290')");
    storeToken(kEFacturaToken + "#refresh-part");
    server = startEFacturaStandIn(dir);
    ASSERT_GT(server->port(), 0);
  }
  void TearDown() override {
    server.reset();
    db.reset();
    stopEFacturaStandIn();
  }

  /// Stores `pair` (access token, "#", refresh token) as the settings dialog does.
  void storeToken(const std::string& pair) { storeEFacturaToken(db->db(), pair); }
  /// Replaces the stand-in's faults and replies (read at its next request).
  void writeControl(const std::string& json) { writeFile(dir.file("control.json"), json); }
  /// The requests the stand-in logged so far, each a JSON object.
  std::vector<nlohmann::json> requests() { return eFacturaRequests(server->output()); }
  /// The requests logged once `count` of them have come (the log line follows the reply).
  std::vector<nlohmann::json> awaitRequests(size_t count) { return awaitEFacturaRequests(*server, count); }
  /// The value of header `name` of a logged request, or "".
  static std::string header(const nlohmann::json& request, const std::string& name) {
    for(const auto& pair : request.at("headers"))
      if(pair.at(0).get<std::string>() == name) return pair.at(1).get<std::string>();
    return "";
  }
  /// The first value of query parameter `name` of a logged request, or "".
  static std::string query(const nlohmann::json& request, const std::string& name) {
    const auto& q = request.at("query");
    return q.contains(name) ? q.at(name).at(0).get<std::string>() : "";
  }
};

} // namespace orvtest
