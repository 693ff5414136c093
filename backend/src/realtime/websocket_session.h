#pragma once
// /realtime/v1/websocket: one connection, read on its own thread, written through a queue.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

#include "realtime/hub.h"

namespace mizanet::backend {

void run_websocket(RealtimeHub& hub, const Gateway& gw, boost::asio::ip::tcp::socket socket,
                   const boost::beast::http::request<boost::beast::http::string_body>& upgrade);

// Waits for the database's notices (row changes, server broadcasts) and hands them to the hub.
// Runs until the process ends, reconnecting when the database connection drops.
void listen_for_changes(RealtimeHub& hub, const PgTarget& target);

}  // namespace mizanet::backend
