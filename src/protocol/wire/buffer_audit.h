#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace flatbuffers {
struct TypeTable;
}

namespace Kelvo::Lumora::Wire {

// What the FlatBuffers verifier lets through although the object form cannot bear it.
struct BufferAudit {
  // Positions of union kinds that name a member but have no value. Copying or packing such a union would crash.
  std::vector<std::size_t> danglingKinds;
  // Offsets point at the same data so often that unpacking would take far more memory than the buffer does.
  bool inflated = false;
};

// The buffer must have passed the verifier as a `root`.
BufferAudit AuditBuffer(std::span<const std::uint8_t> buffer, const flatbuffers::TypeTable& root);

}  // namespace Kelvo::Lumora::Wire
