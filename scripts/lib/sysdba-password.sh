# Sourced: exports VORA_SYSDBA_PASSWORD, the SYSDBA password of the local Firebird server the gate and
# its tests talk to: the caller's, else the default below. The default is for tests only, and is
# written here alone: the test programs and benchmarks take it from this line too (CMake reads it).
export VORA_SYSDBA_PASSWORD=${VORA_SYSDBA_PASSWORD:-masterkey}
