// AbrirConsulta of 100,000 rows against the floors it is measured by, in one run:
//   - a raw loop of the client library's fetch calls in this process (prepare, execute, fetch all);
//   - isql-fb printing the same query to /dev/null, as a whole process, against this program
//     doing the AbrirConsulta as a whole process;
//   - the memory the rows take at the peak of AbrirConsulta, against the rows' raw size;
//   - applying 1,000 edited rows through the module, against the same parameterised UPDATE
//     statements run raw (prepared once, in one transaction, committed).
//
// Usage: query_bench [rows]      (FIREBIRD must name the client configuration folder)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/UOrv0002.h"
#include "platform/dataset/components/SQLConnection.h"
#include "platform/firebird/FirebirdSql.h"
#include "tests/support/SysdbaPassword.h"

extern char** environ;

// Heap bytes in use through operator new, and their peak since the last reset.
namespace {
std::atomic<long long> heap_in_use{0};
std::atomic<long long> heap_peak{0};

void Count(long long delta) {
  const long long now = heap_in_use.fetch_add(delta, std::memory_order_relaxed) + delta;
  long long peak = heap_peak.load(std::memory_order_relaxed);
  while (now > peak && !heap_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size + 16);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  Count(static_cast<long long>(size));
  return static_cast<char*>(block) + 16;
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  char* block = static_cast<char*>(p) - 16;
  Count(-static_cast<long long>(*reinterpret_cast<std::size_t*>(block)));
  std::free(block);
}
void operator delete[](void* p) noexcept {
  operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  operator delete(p);
}

namespace vora {
namespace {

constexpr char kQuery[] = "SELECT ID, NAME, AMOUNT FROM BENCH";
constexpr int kRepeats = 5;
// The in-process fetch takes a fifth of a second: more rounds of it cost little and steady its best.
constexpr int kFetchRounds = 15;

void Connect(TSQLConnection& connection, const std::string& database) {
  connection.Database = database;
  connection.UserName = "SYSDBA";
  connection.Password = test::SysdbaPassword();
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Two pieces of work run in turn round by round, so that a change of the machine's pace during the
// run weighs on both alike: the best time of each, and the median of the rounds' ratios (second to
// first), which one lucky round of either cannot move.
struct InTurn {
  double best_first = 1e30, best_second = 1e30, median_ratio = 0;
};
InTurn RunInTurn(const std::function<void()>& first, const std::function<void()>& second) {
  InTurn result;
  std::vector<double> ratios;
  for (int i = 0; i < kFetchRounds; ++i) {
    const double a = Seconds(first), b = Seconds(second);
    result.best_first = std::min(result.best_first, a);
    result.best_second = std::min(result.best_second, b);
    ratios.push_back(b / a);
  }
  std::nth_element(ratios.begin(), ratios.begin() + kFetchRounds / 2, ratios.end());
  result.median_ratio = ratios[kFetchRounds / 2];
  return result;
}

constexpr int kEdited = 1000;
constexpr char kUpdate[] = "UPDATE BENCH SET NAME = ?, AMOUNT = ? WHERE ID = ?";

std::string EditedName(int id, int round) {
  return "edited " + std::to_string(round) + " of " + std::to_string(id);
}

// The floor of an apply: the UPDATE statements a client of the library would send for the same
// edits, with the same values.
void RawApply(TSQLConnection& connection, int round) {
  dsql::Attachment& attachment = connection.Attachment();
  dsql::Transaction transaction(attachment);
  dsql::Statement statement(attachment, transaction, kUpdate);
  dsql::Descriptor& parameters = statement.parameters();
  for (int id = 1; id <= kEdited; ++id) {
    const std::string name = EditedName(id, round);
    fb::XSQLVAR& text = parameters.var(0);
    const uint16_t length = static_cast<uint16_t>(name.size());
    std::memcpy(text.sqldata, &length, 2);
    std::memcpy(text.sqldata + 2, name.data(), name.size());
    *text.sqlind = 0;
    const int64_t amount = int64_t{id} * 100 + round;  // NUMERIC(15,2)
    std::memcpy(parameters.var(1).sqldata, &amount, 8);
    *parameters.var(1).sqlind = 0;
    const int32_t key = id;
    std::memcpy(parameters.var(2).sqldata, &key, 4);
    *parameters.var(2).sqlind = 0;
    statement.Execute();
    if (statement.RowsAffected() != 1) std::exit(3);
  }
  transaction.Commit();
}

// The same edits made through the module's client dataset; only ApplyUpdates is timed.
double ModuleApply(TdmlOrv0002& module, int round) {
  if (!module.AbrirConsulta("SELECT ID, NAME, AMOUNT FROM BENCH WHERE ID <= " + std::to_string(kEdited) +
                            " ORDER BY ID"))
    std::exit(3);
  TClientDataSet& cds = *module.Cds;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    const int id = static_cast<int>(cds.Fields(0).AsInteger());
    cds.Edit();
    cds.Fields(1).SetAsString(EditedName(id, round));
    cds.Fields(2).SetValue(TScaled{int64_t{id} * 100 + round, -2});
    cds.Post();
  }
  if (cds.ChangeCount() != kEdited) std::exit(3);
  return Seconds([&] { cds.ApplyUpdates(); });
}

// The floor: the client library's own calls, every row fetched into its buffers and looked at.
long long RawFetchLoop(TSQLConnection& connection) {
  dsql::Attachment& attachment = connection.Attachment();
  dsql::Transaction transaction(attachment);
  dsql::Statement statement(attachment, transaction, kQuery);
  statement.Execute();
  long long rows = 0, sum = 0;
  while (statement.Fetch()) {
    int32_t id;
    std::memcpy(&id, statement.columns().var(0).sqldata, 4);
    sum += id;
    ++rows;
  }
  statement.CloseCursor();
  transaction.Commit();
  return sum > 0 ? rows : 0;
}

double RunProcess(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env_text(extra_env);
  for (char** e = environ; *e != nullptr; ++e) env_text.emplace_back(*e);
  std::vector<char*> env;
  for (auto& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  double seconds = Seconds([&] {
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) {
      std::perror("posix_spawnp");
      std::exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s failed\n", argv[0]);
      std::exit(2);
    }
  });
  posix_spawn_file_actions_destroy(&actions);
  return seconds;
}

// The child that does one AbrirConsulta as a whole process.
int ChildAbrirConsulta(const std::string& database, long long rows) {
  TSQLConnection connection;
  Connect(connection, database);
  TdmlOrv0002 module;
  module.Sds->SetSQLConnection(&connection);
  module.AbrirConsulta(kQuery);
  return module.Cds->RecordCount() == rows ? 0 : 1;
}

void CreateBenchTable(TSQLConnection& connection, long long rows) {
  connection.ExecuteDirect(
      "CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(30), AMOUNT NUMERIC(15,2))");
  connection.ExecuteDirect(
      "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(rows) +
      ") DO BEGIN INSERT INTO BENCH VALUES (:I, 'customer ' || :I || ' of the list', :I * 1.25); "
      "I = I + 1; END END");
}

// In-process: the raw fetch loop against AbrirConsulta, in turn, each the best of several runs.
InTurn FetchInTurn(TSQLConnection& connection, TdmlOrv0002& module, long long rows) {
  return RunInTurn(
      [&] {
        if (RawFetchLoop(connection) != rows) std::exit(3);
      },
      [&] {
        if (!module.AbrirConsulta(kQuery) || module.Cds->RecordCount() != rows) std::exit(3);
      });
}

// Memory, counted at operator new, so memory the allocator keeps from earlier runs does not hide it:
// what a closed dataset still holds, and the heap peak of a new module's first AbrirConsulta, as a
// user's first query has it.
struct HeapBytes {
  long long closed = 0, peak = 0, held = 0;
};
HeapBytes MeasureHeap(TSQLConnection& connection, TdmlOrv0002& module, long long heap_without_module) {
  HeapBytes heap;
  module.Cds->Close();
  heap.closed = heap_in_use.load() - heap_without_module;
  const long long heap_before = heap_in_use.load();
  heap_peak.store(heap_before);
  TdmlOrv0002 fresh;
  fresh.Sds->SetSQLConnection(&connection);
  fresh.AbrirConsulta(kQuery);
  heap.peak = heap_peak.load() - heap_before;
  heap.held = heap_in_use.load() - heap_before;
  return heap;
}

// The rows' raw size: the column buffers the client library fills per row (INTEGER 4, VARCHAR(30)
// 2 + 30, NUMERIC(15,2) 8), and the bytes of the values themselves, read from the module's rows.
struct RowBytes {
  double buffers = 0, values = 0;
};
RowBytes RawRowSize(TdmlOrv0002& module, long long rows) {
  module.AbrirConsulta(kQuery);
  long long payload = 0;
  for (module.Cds->First(); !module.Cds->Eof(); module.Cds->Next())
    payload += 4 + static_cast<long long>(module.Cds->Fields(1).AsString().size()) + 8;
  return {4 + 2 + 30 + 8, static_cast<double>(payload) / static_cast<double>(rows)};
}

// Whole processes: isql-fb printing the query against this program doing AbrirConsulta.
struct WholeProcesses {
  double isql = 1e30, self = 1e30;
};
WholeProcesses TimeWholeProcesses(const std::string& script, const std::string& database, long long rows) {
  { std::ofstream(script) << kQuery << ";\n"; }
  const std::vector<std::string> isql_env = {"ISC_USER=SYSDBA", "ISC_PASSWORD=" + test::SysdbaPassword()};
  WholeProcesses best;
  for (int i = 0; i < kRepeats; ++i) {
    best.isql = std::min(best.isql, RunProcess({"isql-fb", "-q", "-i", script, database}, isql_env));
    best.self =
        std::min(best.self, RunProcess({"/proc/self/exe", "--abrir", database, std::to_string(rows)}, {}));
  }
  std::remove(script.c_str());
  return best;
}

void PrintAbrirConsulta(long long rows, const InTurn& fetch, const WholeProcesses& processes) {
  std::printf(
      "AbrirConsulta of %lld rows (INTEGER key, VARCHAR(30), NUMERIC(15,2)), best of %d runs in turn "
      "(whole processes: of %d)\n",
      rows, kFetchRounds, kRepeats);
  std::printf("  %-44s %9.1f ms\n", "raw fetch loop, same process (floor)", fetch.best_first * 1e3);
  std::printf("  %-44s %9.1f ms   ratio %.2f, median of the rounds' %.2f (target <= 1.15)\n",
              "AbrirConsulta, same process", fetch.best_second * 1e3, fetch.best_second / fetch.best_first,
              fetch.median_ratio);
  std::printf("  %-44s %9.1f ms\n", "isql-fb to /dev/null, whole process", processes.isql * 1e3);
  std::printf("  %-44s %9.1f ms   ratio %.2f (target < 1.00)\n", "AbrirConsulta, whole process",
              processes.self * 1e3, processes.self / processes.isql);
}

void PrintMemory(long long rows, const HeapBytes& heap, const RowBytes& row) {
  const double n = static_cast<double>(rows);
  std::printf("Memory per row\n");
  std::printf("  %-44s %9.1f B\n", "raw row (client column buffers)", row.buffers);
  std::printf("  %-44s %9.1f B\n", "raw row (value bytes)", row.values);
  std::printf("  %-44s %9.1f B   ratio %.2f to buffers (target <= 1.50), %.2f to value bytes\n",
              "heap peak during AbrirConsulta", static_cast<double>(heap.peak) / n,
              static_cast<double>(heap.peak) / n / row.buffers,
              static_cast<double>(heap.peak) / n / row.values);
  std::printf("  %-44s %9.1f B\n", "heap held by the open rows", static_cast<double>(heap.held) / n);
  std::printf("  %-44s %9.1f B\n", "heap a closed dataset still holds", static_cast<double>(heap.closed) / n);
}

// Applying 1,000 edited rows, alternating the two ways round by round.
struct ApplyTimes {
  double raw = 1e30, module = 1e30;
};
ApplyTimes TimeApply(TSQLConnection& connection, TdmlOrv0002& module) {
  ApplyTimes best;
  for (int round = 1; round <= 2 * kRepeats; round += 2) {
    best.raw = std::min(best.raw, Seconds([&] { RawApply(connection, round); }));
    best.module = std::min(best.module, ModuleApply(module, round + 1));
  }
  return best;
}

void PrintApply(const ApplyTimes& apply) {
  std::printf("Apply of %d edited rows (UPDATE of two columns by key), best of %d runs\n", kEdited, kRepeats);
  std::printf("  %-44s %9.1f ms\n", "same statements run raw (floor)", apply.raw * 1e3);
  std::printf("  %-44s %9.1f ms   ratio %.2f\n", "Cds->ApplyUpdates through the module", apply.module * 1e3,
              apply.module / apply.raw);
}

// Every measurement in turn, then its table of figures; `script` is the file isql-fb reads the query from.
void Measure(TSQLConnection& connection, const std::string& database, const std::string& script,
             long long rows) {
  CreateBenchTable(connection, rows);
  RawFetchLoop(connection);  // warm the server's cache
  const long long heap_without_module = heap_in_use.load();
  TdmlOrv0002 module;
  module.Sds->SetSQLConnection(&connection);
  const InTurn fetch = FetchInTurn(connection, module, rows);
  const HeapBytes heap = MeasureHeap(connection, module, heap_without_module);
  const RowBytes row = RawRowSize(module, rows);
  const WholeProcesses processes = TimeWholeProcesses(script, database, rows);
  PrintAbrirConsulta(rows, fetch, processes);
  PrintMemory(rows, heap, row);
  PrintApply(TimeApply(connection, module));
  module.Cds->Close();
}

int Main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--abrir") return ChildAbrirConsulta(argv[2], std::atoll(argv[3]));
  if (std::getenv("FIREBIRD") == nullptr) {
    std::fprintf(stderr, "FIREBIRD must name the client configuration folder (e.g. /tmp/fbc)\n");
    return 2;
  }
  const long long rows = argc > 1 ? std::atoll(argv[1]) : 100000;
  std::random_device random;
  const std::string path =
      "/tmp/vora_query_bench_" + std::to_string(getpid()) + "_" + std::to_string(random()) + ".fdb";
  const std::string database = "127.0.0.1:" + path;

  TSQLConnection connection;
  Connect(connection, database);
  connection.CreateDatabase();
  int result = 0;
  try {
    Measure(connection, database, path + ".sql", rows);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
    result = 1;
  }
  connection.Open();
  connection.DropDatabase();
  return result;
}

}  // namespace
}  // namespace vora

int main(int argc, char** argv) {
  return vora::Main(argc, argv);
}
