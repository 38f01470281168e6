/*
 * Gathers the details of one ad request through setters that change this same object and return
 * it, so a request can be built in one chained expression and then passed to load().
 */
#pragma once

#include <map>
#include <string>
#include <vector>

// What an ad request carries: built anew for every load.
struct AdRequest {
    enum class Gender { Unknown, Male, Female };
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
    };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    // All zeros until setBirthday() is called.
    Date birthday;
    bool childDirected = false;
    std::map<std::string, std::string> extras;

    AdRequest& addTestDevice(const std::string& id) {
        testDevices.push_back(id);
        return *this;
    }
    AdRequest& addKeyword(const std::string& word) {
        keywords.push_back(word);
        return *this;
    }
    AdRequest& setGender(Gender g) {
        gender = g;
        return *this;
    }
    AdRequest& setBirthday(int year, int month, int day) {
        birthday = {year, month, day};
        return *this;
    }
    AdRequest& tagForChildDirectedTreatment(bool tagged) {
        childDirected = tagged;
        return *this;
    }
    AdRequest& addExtra(const std::string& key, const std::string& value) {
        // A repeated key replaces the earlier value, whereas the test devices and keywords keep
        // duplicates in the order added.
        extras[key] = value;
        return *this;
    }
};
