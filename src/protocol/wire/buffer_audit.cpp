/*
 * Walks a FlatBuffer along its reflection table without unpacking it, adding up the data that the
 * object form would hold and noting unions that name a kind but lack a value. VisitTable goes
 * through the fields and recurses into child tables and unions, while one running total and one
 * result are shared by the whole walk. Data reached through several offsets counts once per visit,
 * because unpacking copies it each time. Offsets are followed without bounds checks, so the
 * verifier has to run first.
 */
#include "protocol/wire/buffer_audit.h"

#include <flatbuffers/minireflect.h>

namespace Kelvo::Lumora::Wire {
namespace {

using flatbuffers::Table;
using flatbuffers::TypeCode;
using flatbuffers::TypeTable;
using flatbuffers::voffset_t;

template <class Element>
using OffsetVector = flatbuffers::Vector<flatbuffers::Offset<Element>>;

// Leaves room for a writer that shares equal strings and tables.
constexpr std::size_t MaxInflation = 16;
constexpr std::size_t OffsetSize = sizeof(flatbuffers::uoffset_t);

const TypeTable* ReferredType(const TypeTable& owner, TypeCode code) {
  return code.sequence_ref < 0 ? nullptr : owner.type_refs[code.sequence_ref]();
}

// Null for NONE and for numbers that name no member.
const TypeTable* MemberType(const TypeTable& unionType, std::uint8_t kind) {
  // Without a list of values LookupEnum returns the number itself, so for a union of 5 entries a
  // kind of 9 comes back as 9 and needs the upper bound below.
  const std::int64_t index = flatbuffers::LookupEnum(kind, unionType.values, unionType.num_elems);
  if (index < 0 || static_cast<std::size_t>(index) >= unionType.num_elems) return nullptr;
  return ReferredType(unionType, unionType.type_codes[index]);
}

// Visits exactly what the generated UnPack would.
class Auditor {
 public:
  explicit Auditor(std::span<const std::uint8_t> buffer) : _buffer(buffer) {}

  BufferAudit Run(const TypeTable& root) {
    VisitTable(*flatbuffers::GetRoot<Table>(_buffer.data()), root);
    return std::move(_audit);
  }

 private:
  void VisitTable(const Table& table, const TypeTable& type) {
    // Even a table without fields costs something, so many offsets to one empty table still add
    // up.
    Count(OffsetSize);
    // Once the limit is passed, the tables still being visited stop at their next field, which
    // cuts the walk short.
    for (voffset_t id = 0; id < type.num_elems && !_audit.inflated; ++id) {
      const TypeCode code = type.type_codes[id];
      const voffset_t field = flatbuffers::FieldIndexToOffset(id);
      const TypeTable* referred = ReferredType(type, code);
      if (code.base_type != flatbuffers::ET_SEQUENCE) {
        VisitPlainField(table, field, code);
      } else if (referred->st == flatbuffers::ST_UNION) {
        // A union takes two neighbouring fields, the kind and then the value.
        const voffset_t kindField = flatbuffers::FieldIndexToOffset(id - 1);
        code.is_repeating ? VisitUnions(table, kindField, field, *referred)
                          : VisitUnion(table, kindField, field, *referred);
      } else if (!table.CheckField(field)) {
        continue;
      } else if (code.is_repeating) {
        for (const Table* child : *table.GetPointer<const OffsetVector<Table>*>(field)) VisitTable(*child, *referred);
      } else {
        VisitTable(*table.GetPointer<const Table*>(field), *referred);
      }
    }
  }

  void VisitPlainField(const Table& table, voffset_t field, TypeCode code) {
    const bool isText = code.base_type == flatbuffers::ET_STRING;
    if (!table.CheckField(field) || (!isText && !code.is_repeating)) return;
    // Strings and vectors alike begin with their element count, so a view as a byte vector is
    // enough to read it.
    Count(table.GetPointer<const flatbuffers::Vector<std::uint8_t>*>(field)->size());
    if (isText && code.is_repeating) {
      for (const auto* text : *table.GetPointer<const OffsetVector<flatbuffers::String>*>(field)) Count(text->size());
    }
  }

  void VisitUnion(const Table& table, voffset_t kindField, voffset_t valueField, const TypeTable& unionType) {
    const TypeTable* member = MemberType(unionType, table.GetField<std::uint8_t>(kindField, 0));
    if (!member) return;
    if (const auto* value = table.GetPointer<const Table*>(valueField)) {
      VisitTable(*value, *member);
    } else {
      // The kind was not zero, so its field is present and has an address. The position counts
      // from the start of the buffer, which lets Unpack clear the same byte in its copy.
      _audit.danglingKinds.push_back(table.GetAddressOf(kindField) - _buffer.data());
    }
  }

  // The verifier has made sure that both vectors are there, and equally long, or neither.
  void VisitUnions(const Table& table, voffset_t kindField, voffset_t valueField, const TypeTable& unionType) {
    const auto* kinds = table.GetPointer<const flatbuffers::Vector<std::uint8_t>*>(kindField);
    const auto* values = table.GetPointer<const OffsetVector<Table>*>(valueField);
    for (flatbuffers::uoffset_t i = 0; values && i < values->size(); ++i) {
      if (const TypeTable* member = MemberType(unionType, kinds->Get(i))) VisitTable(*values->Get(i), *member);
    }
  }

  void Count(std::size_t bytes) {
    _unpackedSize += bytes;
    // A buffer of 100 bytes may reach 1600, and 1601 sets the flag. The total only grows, so the
    // flag stays set.
    _audit.inflated = _unpackedSize > MaxInflation * _buffer.size();
  }

  std::span<const std::uint8_t> _buffer;
  std::size_t _unpackedSize = 0;
  BufferAudit _audit;
};

}  // namespace

BufferAudit AuditBuffer(std::span<const std::uint8_t> buffer, const TypeTable& root) {
  return Auditor(buffer).Run(root);
}

}  // namespace Kelvo::Lumora::Wire
