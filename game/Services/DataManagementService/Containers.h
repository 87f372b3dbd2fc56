#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace Services::DataManagementService {

// Every container of a database is one of these; a database is its ordered list of containers.
class IContainer {
public:
    virtual ~IContainer() = default;
};

// Base of the configuration containers: each adds its list of records, Data.
class Container : public IContainer {};

// A progress container whose records carry keys of their own.
template <class T>
class ListContainer : public IContainer {
public:
    std::vector<T> Data;
};

// A progress record keyed by an enumeration: a value and its key.
template <class TEnum>
class DataHelper {
public:
    DataHelper() = default;
    DataHelper(TEnum type, std::int32_t value) : value(value), type(type) {}

    std::int32_t value = 0;
    TEnum type{};
};

// Reading and adding by key, for containers of keyed records.
class IUserContainer {
public:
    virtual ~IUserContainer() = default;
    [[nodiscard]] virtual std::type_index Type() const = 0;
    [[nodiscard]] virtual std::int32_t GetData(std::int32_t type) const = 0;
    virtual void SetData(std::int32_t type, std::int32_t value) = 0;
};

// A progress container of records keyed by TEnum (DataHelper records).
template <class TRecord, class TEnum>
class ContainerGeneric : public IContainer, public IUserContainer {
public:
    std::vector<TRecord> Data;

    [[nodiscard]] std::type_index Type() const override { return typeid(TRecord); }
    // The value of the first record of that key; 0 when there is none.
    [[nodiscard]] std::int32_t GetData(std::int32_t type) const override {
        const auto it = std::find_if(Data.begin(), Data.end(), [type](const TRecord& r) {
            return static_cast<std::int32_t>(r.type) == type;
        });
        return it == Data.end() ? 0 : it->value;
    }
    // Adds value to the first record of that key.
    void SetData(std::int32_t type, std::int32_t value) override {
        const auto it = std::find_if(Data.begin(), Data.end(), [type](const TRecord& r) {
            return static_cast<std::int32_t>(r.type) == type;
        });
        if (it != Data.end()) {
            it->value += value;
        }
    }
};

using ContainerList = std::vector<std::unique_ptr<IContainer>>;

// A database: its containers, found again by class.
template <class T>
class ContainerHelper {
public:
    ContainerHelper() = default;
    ContainerHelper(ContainerHelper&&) noexcept = default;
    ContainerHelper& operator=(ContainerHelper&&) noexcept = default;
    virtual ~ContainerHelper() = default;

    std::vector<std::unique_ptr<T>> dataContainers;

    [[nodiscard]] std::vector<std::unique_ptr<T>>& Containers() { return dataContainers; }
    [[nodiscard]] const std::vector<std::unique_ptr<T>>& Containers() const { return dataContainers; }

    // The first container that is a TC; null when the database holds none.
    template <class TC>
    [[nodiscard]] TC* GetContainer() const {
        for (const auto& container : dataContainers) {
            if (auto* match = dynamic_cast<TC*>(container.get())) {
                return match;
            }
        }
        return nullptr;
    }

    // Takes the given list as the database's containers.
    void RegisterContainers(std::vector<std::unique_ptr<T>> containers) {
        dataContainers = std::move(containers);
        AddAditional();
    }

    // Appends a container. The database owns its containers, so one object can never be in it twice.
    void AddContainer(std::unique_ptr<T> container) { dataContainers.push_back(std::move(container)); }

protected:
    virtual void AddAditional() {}
};

} // namespace Services::DataManagementService
