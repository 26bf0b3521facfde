// The launch point's records as tables: each kind written to and read from its DBF file
// through the project's table engine.
#pragma once

#include <filesystem>
#include <vector>

#include "model.h"

namespace tbk::launchpoint {

namespace fs = std::filesystem;

// Table headers carry this day as their last-update date, so that a run depends only on the
// simulated history and never on the wall clock.
void set_file_date(long day);

void write_flights(const fs::path& file, const std::vector<Flight>& v);
void write_members(const fs::path& file, const std::vector<Member>& v);
void write_ledger(const fs::path& file, const std::vector<Entry>& v);
void write_receipts(const fs::path& file, const std::vector<Receipt>& v);
void write_duties(const fs::path& file, const std::vector<Duty>& v);
void write_sales(const fs::path& file, const std::vector<Sale>& v);
void write_tacho(const fs::path& file, const std::vector<TachoReading>& v);
// The six tariff tables (L_FEE, LAUNCH, EXCEP, GLIDERS, ITEMS, PARMS) into a folder.
void write_tariff(const fs::path& folder, const Tariff& t);
// The parameter record alone, as the treasurer's program keeps it in PARMS.DBF.
void write_params(const fs::path& file, const Params& p);

std::vector<Flight> read_flights(const fs::path& file);
std::vector<Member> read_members(const fs::path& file);
std::vector<Entry> read_ledger(const fs::path& file);
std::vector<Receipt> read_receipts(const fs::path& file);
std::vector<Duty> read_duties(const fs::path& file);
std::vector<Sale> read_sales(const fs::path& file);
std::vector<TachoReading> read_tacho(const fs::path& file);
// Reads the tariff tables of a folder; fields a table lacks keep their defaults.
Tariff read_tariff(const fs::path& folder);
Params read_params(const fs::path& file);

}  // namespace tbk::launchpoint
