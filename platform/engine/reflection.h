/*
 * Turns pointers to members into type-erased closures, so that code holding only a Component
 * pointer and a Value can read fields, write them and call operations. TypeRegistry::Register
 * fills a TypeInfo by passing a TypeBuilder to the type's describe, and each builder call appends
 * one entry whose closures convert through reflect::FromValue and reflect::ToValue. The closures
 * cast the component to the described type without checking, so an entry must be used only with a
 * component of that type or one derived from it. A field that refuses a value returns false,
 * whereas an operation given bad arguments throws.
 */
#pragma once
// Reflection: each component type describes its fields, properties and operations once, in
//   static void describe(TypeBuilder<T>& t) { t.field("loadTime", &T::loadTime).op("StartFakeLoading", &T::StartFakeLoading); }
// That single list serves the scene loader, button bindings, scheduled calls and messages by
// name, the scenario runner and the dumps.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/value.h"

enum class FieldKind { Bool, Int, Float, String, Vector2, Vector3, Color, Enum, GameObjectRef, ComponentRef };

struct FieldInfo {
  std::string name;
  // For a list this is the kind of one element: a std::vector<float> has kind Float with isList
  // true.
  FieldKind kind = FieldKind::Int;
  bool isList = false;
  bool isStatic = false;
  bool namesTemplate = false;  // a text (or list of texts) naming templates, checked when a file sets it
  std::vector<std::string> enumNames;  // index = enum value, for Enum fields that name them
  // For ComponentRef: picks the component of the field's type from an object (null if none).
  std::function<Component*(Object*)> pickComponent;
  std::function<Value(const Component*)> get;
  // False when the value does not fit the field's type; the field is then unchanged.
  std::function<bool(Component*, const Value&)> set;
};

struct OperationInfo {
  std::string name;
  std::vector<FieldKind> params;
  // Throws std::invalid_argument when the number or the types of the arguments do not fit; an
  // operation returning void yields an empty Value.
  std::function<Value(Component*, std::span<const Value>)> invoke;
};

struct TypeInfo {
  std::string name;
  // std::type_index has no default constructor, so void stands in until Register sets the real
  // type.
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view n) const;
  const OperationInfo* FindOperation(std::string_view n) const;
};

// Conversions between C++ field types and Value.
namespace reflect {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };
// The element type of a list field, or the field's own type.
template <class T> struct ElementOf { using type = T; };
// Strips one level only: a vector of vectors leaves a vector as its element, which KindOf rejects
// at compile time.
template <class T> struct ElementOf<std::vector<T>> { using type = T; };

template <class T>
constexpr FieldKind KindOf() {
  // Tested before the integral case because bool is itself an integral type and would otherwise be
  // described as Int.
  if constexpr (std::is_same_v<T, bool>) return FieldKind::Bool;
  else if constexpr (std::is_enum_v<T>) return FieldKind::Enum;
  else if constexpr (std::is_integral_v<T>) return FieldKind::Int;
  else if constexpr (std::is_floating_point_v<T>) return FieldKind::Float;
  else if constexpr (std::is_same_v<T, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<T, Vector2>) return FieldKind::Vector2;
  else if constexpr (std::is_same_v<T, Vector3>) return FieldKind::Vector3;
  else if constexpr (std::is_same_v<T, Color>) return FieldKind::Color;
  else if constexpr (IsRef<T>::value) {
    if constexpr (std::is_same_v<typename IsRef<T>::Target, GameObject>) return FieldKind::GameObjectRef;
    else return FieldKind::ComponentRef;
  } else static_assert(sizeof(T) == 0, "field type not supported by reflection");
}

bool ToInt(const Value& v, int& out);
bool ToEnum(const Value& v, const std::vector<std::string>& names, int& out);
GameObject* ObjectOf(Object* o);

// Converts `v` into `out` by the C++ type of the destination, and returns false when it does not
// fit. The comma expressions assign first and then yield true.
template <class T>
bool FromValue(const Value& v, T& out, const std::vector<std::string>& enumNames = {}) {
  if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = v.As<bool>()) return out = *b, true;
    return false;
  } else if constexpr (std::is_enum_v<T>) {
    // Left uninitialised on purpose: it is read only after ToEnum has succeeded and filled it.
    int i;
    if (!ToEnum(v, enumNames, i)) return false;
    out = static_cast<T>(i);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    int i;
    if (!ToInt(v, i)) return false;
    out = static_cast<T>(i);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    float f;
    if (!v.ToFloat(f)) return false;
    out = static_cast<T>(f);
    return true;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (v.IsNone()) return out = nullptr, true;
    auto* o = v.As<Object*>();
    if (!o) return false;
    // A null object pointer clears the reference just as an empty Value does. ToValue produces one
    // for a reference whose target was destroyed, so such a value can be written back.
    if (!*o) return out = nullptr, true;
    if constexpr (std::is_same_v<Target, GameObject>) {
      out = ObjectOf(*o);
      return out != nullptr;
    } else {
      // A component given directly is kept as it is. Going through its object first could pick a
      // different component of the same type when the object carries several.
      if (auto* direct = dynamic_cast<Target*>(*o)) return out = direct, true;
      GameObject* go = ObjectOf(*o);
      Target* picked = go ? go->template GetComponent<Target>() : nullptr;
      out = picked;
      return picked != nullptr;
    }
  } else if constexpr (IsVector<T>::value) {
    auto* list = v.As<Value::List>();
    if (!list) return false;
    // Elements are gathered aside and moved into `out` only once all have converted, so when the
    // second of three fails, the old list stays whole.
    T result;
    result.reserve(list->size());
    for (const auto& item : *list) {
      typename IsVector<T>::Element e{};
      if (!FromValue(item, e, enumNames)) return false;
      result.push_back(std::move(e));
    }
    out = std::move(result);
    return true;
  } else {
    // Texts, vectors and colours must already be held as exactly this type; no conversion is
    // tried.
    if (auto* x = v.As<T>()) return out = *x, true;
    return false;
  }
}

// The reverse of FromValue. Enums leave as their number, not their name, and references as a plain
// Object pointer, null once the target is gone.
template <class T>
Value ToValue(const T& in) {
  if constexpr (std::is_same_v<T, bool>) return Value(in);
  else if constexpr (std::is_enum_v<T>) return Value(static_cast<int>(in));
  else if constexpr (std::is_integral_v<T>) return Value(static_cast<int>(in));
  else if constexpr (std::is_floating_point_v<T>) return Value(static_cast<float>(in));
  else if constexpr (IsRef<T>::value) return Value(static_cast<Object*>(in.Get()));
  else if constexpr (IsVector<T>::value) {
    Value::List list;
    for (const auto& e : in) list.push_back(ToValue(e));
    return Value(std::move(list));
  } else return Value(in);
}

// Fills what follows from the type alone: name, kind, list flag and component picker. The get and
// set closures are left for the caller to add.
template <class T>
FieldInfo MakeField(std::string name) {
  FieldInfo f;
  f.name = std::move(name);
  using Element = typename ElementOf<T>::type;
  f.isList = IsVector<T>::value;
  f.kind = KindOf<Element>();
  if constexpr (IsRef<Element>::value) {
    using Target = typename IsRef<Element>::Target;
    if constexpr (!std::is_same_v<Target, GameObject>) {
      f.pickComponent = [](Object* o) -> Component* {
        if (auto* direct = dynamic_cast<Target*>(o)) return direct;
        GameObject* go = ObjectOf(o);
        return go ? go->template GetComponent<Target>() : nullptr;
      };
    }
  }
  return f;
}

template <class Arg>
using Plain = std::remove_cvref_t<Arg>;
}  // namespace reflect

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(const char* name, F T::*member, std::vector<std::string> enumNames = {}) {
    FieldInfo f = reflect::MakeField<F>(name);
    // The names are kept twice: here for whoever inspects the field, and in the setter's own
    // capture, so that setting works without access to this FieldInfo.
    f.enumNames = enumNames;
    f.get = [member](const Component* c) { return reflect::ToValue(static_cast<const T*>(c)->*member); };
    f.set = [member, enumNames](Component* c, const Value& v) {
      return reflect::FromValue(v, static_cast<T*>(c)->*member, enumNames);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Marks the field described last as naming templates (see Instantiate).
  TypeBuilder& namesTemplate() {
    // Needs at least one field already described, since back() on an empty vector is undefined;
    // call it directly after the field it is meant for.
    info_.fields.back().namesTemplate = true;
    return *this;
  }

  // A member of a record-valued field, named "record.member" by the caller.
  template <class R, class F>
  TypeBuilder& field(const char* name, R T::*record, F R::*member) {
    FieldInfo f = reflect::MakeField<F>(name);
    f.get = [record, member](const Component* c) { return reflect::ToValue(static_cast<const T*>(c)->*record.*member); };
    f.set = [record, member](Component* c, const Value& v) {
      return reflect::FromValue(v, static_cast<T*>(c)->*record.*member);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A static variable shown as a field of every component of this type.
  template <class F>
  TypeBuilder& staticField(const char* name, F* variable) {
    FieldInfo f = reflect::MakeField<F>(name);
    f.isStatic = true;
    // The component is ignored, so a write through any one of them changes the value all of them
    // show. The variable is captured by address and must outlive the description.
    f.get = [variable](const Component*) { return reflect::ToValue(*variable); };
    f.set = [variable](Component*, const Value& v) { return reflect::FromValue(v, *variable); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A property with a getter and an optional setter (null for read-only).
  template <class R, class S = std::nullptr_t>
  TypeBuilder& property(const char* name, R (T::*getter)() const, S setter = nullptr) {
    using F = reflect::Plain<R>;
    FieldInfo f = reflect::MakeField<F>(name);
    f.get = [getter](const Component* c) { return reflect::ToValue((static_cast<const T*>(c)->*getter)()); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      f.set = [setter](Component* c, const Value& v) {
        // Converted into a local first, so the setter runs only with a value that fits and is not
        // called at all on a mismatch.
        F value{};
        if (!reflect::FromValue(v, value)) return false;
        (static_cast<T*>(c)->*setter)(value);
        return true;
      };
    } else {
      // Read-only properties still get a callable setter, so callers see an ordinary refusal
      // instead of an empty function.
      f.set = [](Component*, const Value&) { return false; };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Const and non-const member functions are different pointer types, hence the two overloads;
  // both end in addOperation.
  template <class R, class... A>
  TypeBuilder& op(const char* name, R (T::*fn)(A...)) {
    return addOperation<R, A...>(name, [fn](Component* c, auto&&... args) {
      return (static_cast<T*>(c)->*fn)(std::forward<decltype(args)>(args)...);
    });
  }
  template <class R, class... A>
  TypeBuilder& op(const char* name, R (T::*fn)(A...) const) {
    return addOperation<R, A...>(name, [fn](Component* c, auto&&... args) {
      return (static_cast<const T*>(c)->*fn)(std::forward<decltype(args)>(args)...);
    });
  }

  // Takes over the description of a described base class.
  template <class B>
  TypeBuilder& base() {
    // The base describes itself into a temporary, from which only fields and operations are taken,
    // so this type's name, C++ type and factory stay its own. Entries land at the point where
    // base() is called.
    TypeInfo baseInfo;
    TypeBuilder<B> b(baseInfo);
    B::describe(b);
    for (auto& f : baseInfo.fields) info_.fields.push_back(std::move(f));
    for (auto& o : baseInfo.operations) info_.operations.push_back(std::move(o));
    return *this;
  }

 private:
  template <class R, class... A, class Call>
  TypeBuilder& addOperation(const char* name, Call call) {
    OperationInfo o;
    o.name = name;
    // Reference and const qualifiers are stripped, so a parameter of type const std::string& is
    // listed as String.
    o.params = {reflect::KindOf<reflect::Plain<A>>()...};
    o.invoke = [call](Component* c, std::span<const Value> args) -> Value {
      return invokeWith<R, A...>(call, c, args, std::index_sequence_for<A...>{});
    };
    info_.operations.push_back(std::move(o));
    return *this;
  }

  // Checks the count, converts every argument, then calls. With parameters (int, float), one
  // argument throws "expects 2 argument(s)" before anything is converted.
  template <class R, class... A, class Call, size_t... I>
  static Value invokeWith(Call& call, Component* c, std::span<const Value> args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) throw std::invalid_argument("expects " + std::to_string(sizeof...(A)) + " argument(s)");
    // Owns the converted arguments for the length of the call. Each plain parameter type must be
    // default-constructible, and a parameter taken by reference binds to this tuple, not to the
    // caller's Value.
    std::tuple<reflect::Plain<A>...> converted;
    bool ok = true;
    ((ok = ok && reflect::FromValue(args[I], std::get<I>(converted))), ...);
    // The fold stops converting at the first failure, and the operation is then not run at all, so
    // it never sees partly converted arguments.
    if (!ok) throw std::invalid_argument("argument of the wrong type");
    if constexpr (std::is_void_v<R>) {
      call(c, std::get<I>(converted)...);
      return Value();
    } else {
      return reflect::ToValue(call(c, std::get<I>(converted)...));
    }
  }

  // Not owned: the TypeInfo must outlive the builder.
  TypeInfo& info_;
};

// The registry of described component types, by name and by C++ type.
class TypeRegistry {
 public:
  // T needs a default constructor and a static describe. The description is complete before Add
  // takes ownership of it.
  template <class T>
  static const TypeInfo& Register(const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = typeid(T);
    info->create = [] { return std::make_unique<T>(); };
    TypeBuilder<T> builder(*info);
    T::describe(builder);
    return Add(std::move(info));
  }
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& type);
  static std::vector<const TypeInfo*> All();

 private:
  static const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};
