// A C++ program that does nothing but load the C++ standard library: the floor of any start of
// qex-profiler-cli, which links that library dynamically.
#include <chrono>

int main() { return std::chrono::steady_clock::now().time_since_epoch().count() < 0; }
