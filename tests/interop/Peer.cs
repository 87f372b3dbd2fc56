// The game's stored classes as the C# program declares them, and a command line that writes and reads
// both databases with the runtime's BinaryFormatter. Compiled as Assembly-CSharp so that the library
// name recorded in the files resolves to this assembly.
//
//   Assembly-CSharp.exe write-progress FILE | write-config FILE | write-config-distinct-strings FILE
//                       | read-progress FILE | read-config FILE
//
// write-config-distinct-strings writes the configuration with every string its own instance, as text
// read from spreadsheet cells is; write-config shares one instance per literal.
//
// interop_peer.cpp builds the same graphs with our serializer and prints in the same format; keep the
// two in step.

using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using GoogleSheets.GoogleSheetsSettings;
using Services.DataManagementService;

namespace Services.DataManagementService
{
    public enum PropertyType { Level = 0, Coins = 1, PiggyBank = 2 }
    public enum BoosterType { Undo = 0, Hint = 1, Shuffle = 2 }
    public enum VariablesDataType { Sound = 0, Music = 1, Vibration = 2, Rated = 3, TutorialPassed = 4, GetFirstGift = 7 }
    public enum AchievementsType
    {
        CollectItems = 0, PassLevels = 1, GetStars = 2, UseHint = 3, UseShuffle = 4,
        GetNewItems = 5, TimeInGame = 6, SpendCoins = 7, CollectItemBall = 8,
    }
    public enum AchievementsStatus { NotStart = 0, ReadyToClaim = 1, Progress = 2, Finished = 3 }
    public enum DailyRewardEnumState { NotClaimed = 0, ReadyToClaim = 1, Claimed = 2 }

    public interface IContainer { }

    [Serializable]
    public abstract class Container : IContainer { }

    [Serializable]
    public abstract class Container<T> : IContainer
    {
        public List<T> Data = new List<T>();
    }

    [Serializable]
    public abstract class DataHelper<TEnum>
    {
        public int value;
        public TEnum type;

        protected DataHelper(TEnum type, int value)
        {
            this.type = type;
            this.value = value;
        }
    }

    [Serializable]
    public abstract class ContainerGeneric<TRecord, TEnum> : IContainer
    {
        public List<TRecord> Data = new List<TRecord>();
    }

    [Serializable]
    public class ContainerHelper<T>
    {
        public List<T> dataContainers = new List<T>();
    }

    [Serializable]
    public class PropertyData : DataHelper<PropertyType>
    {
        public PropertyData(PropertyType type, int value) : base(type, value) { }
    }

    [Serializable]
    public class LevelMapData
    {
        public int levelID;
        public int starsCount;
    }

    [Serializable]
    public class VariablesData
    {
        public bool value;
        public VariablesDataType type;
    }

    [Serializable]
    public class DailyRewardData
    {
        public int DayID;
        public int claimCount;
        public DailyRewardEnumState RewardEnumState { get; set; }
    }

    [Serializable]
    public class AchievementsData
    {
        public int value;
        public int goalIndex;
        public int goalValue;
        public AchievementsType type;
        public AchievementsStatus status;
    }

    [Serializable] public class BoosterDataContainer : ContainerGeneric<BoosterData, BoosterType> { }
    [Serializable] public class PropertyDataContainer : ContainerGeneric<PropertyData, PropertyType> { }
    [Serializable] public class LevelMapDataContainer : Container<LevelMapData> { }
    [Serializable] public class VariablesDataContainer : Container<VariablesData> { }
    [Serializable] public class DailyRewardDataContainer : Container<DailyRewardData> { }
    [Serializable] public class AchievementsDataContainer : Container<AchievementsData> { }

    [Serializable] public class DailyRewardContainer : Container { public List<DailyRewardParams> Data; }
    [Serializable] public class LevelDataContainer : Container { public List<LevelParams> Data; }
    [Serializable] public class LevelBranchBDataContainer : Container { public List<LevelParams> Data; }
    [Serializable] public class AchievementsContainer : Container { public List<AchievementsParams> Data; }
    [Serializable] public class StarsRewardContainer : Container { public List<StarsRewardParams> Data; }

    [Serializable] public class UserDatabase : ContainerHelper<IContainer> { }
    [Serializable] public class ConfigDatabase : ContainerHelper<IContainer> { }
}

namespace GoogleSheets.GoogleSheetsSettings
{
    [Serializable]
    public abstract class SerializableGroup { }

    [Serializable]
    public abstract class Params : SerializableGroup { }

    [Serializable]
    public class BoosterData : DataHelper<BoosterType>
    {
        public BoosterData(BoosterType type, int value) : base(type, value) { }
    }

    [Serializable]
    public class LevelParams : Params
    {
        public string levelId;
        public int itemsTypeCount;
        public List<string> itemsId;
        public List<string> newItemsAfterLevel;
        public float pigProbability;
    }

    [Serializable]
    public class DailyRewardParams : Params
    {
        public int day;
        public int coins;
        public List<BoosterData> boostersRewards;
    }

    [Serializable]
    public class StarsRewardParams : Params
    {
        public int id;
        public int coins;
        public List<BoosterData> boostersRewards;
    }

    [Serializable]
    public class AchievementsParams : Params
    {
        public int id;
        public List<int> goalValues;
        public List<int> coinRewards;
        public AchievementsType achievementsType;
    }
}

public static class Peer
{
    // Every list below is filled by Add (collection initialisers), as the game fills its lists, so its
    // capacity and version are those a player's file has. Equal string literals are one interned
    // instance, which the stream records once.

    const int LevelCount = 1030;

    static UserDatabase Progress()
    {
        var db = new UserDatabase();
        var boosters = new BoosterDataContainer();
        boosters.Data.Add(new BoosterData(BoosterType.Hint, 5));
        boosters.Data.Add(new BoosterData(BoosterType.Undo, 0));
        boosters.Data.Add(new BoosterData(BoosterType.Shuffle, 12));
        var properties = new PropertyDataContainer();
        properties.Data.Add(new PropertyData(PropertyType.Level, 8));
        properties.Data.Add(new PropertyData(PropertyType.Coins, 2375));
        properties.Data.Add(new PropertyData(PropertyType.PiggyBank, 40));
        var levels = new LevelMapDataContainer();
        // Enough levels for a list whose unused tail is a run of more than 255 nulls.
        for (int i = 0; i < LevelCount; ++i)
            levels.Data.Add(new LevelMapData { levelID = i + 1, starsCount = (5 * i + 3) % 4 });
        var variables = new VariablesDataContainer();
        bool[] flags = { false, true, false, true, true, false, true, true };
        int[] keys = { 0, 1, 2, 3, 4, 5, 6, 7 };
        for (int i = 0; i < flags.Length; ++i)
            variables.Data.Add(new VariablesData { value = flags[i], type = (VariablesDataType)keys[i] });
        var days = new DailyRewardDataContainer();
        DailyRewardEnumState[] states = {
            DailyRewardEnumState.Claimed, DailyRewardEnumState.Claimed, DailyRewardEnumState.ReadyToClaim,
            DailyRewardEnumState.NotClaimed, DailyRewardEnumState.NotClaimed,
        };
        int[] claims = { 2, 1, 0, 0, 3 };
        for (int i = 0; i < states.Length; ++i)
            days.Data.Add(new DailyRewardData { DayID = i + 1, claimCount = claims[i], RewardEnumState = states[i] });
        var achievements = new AchievementsDataContainer();
        for (int i = 0; i < 9; ++i)
        {
            achievements.Data.Add(new AchievementsData {
                value = 10 * i + 3, goalIndex = i % 3, goalValue = 25 * (i + 1),
                type = (AchievementsType)(8 - i), status = (AchievementsStatus)(i % 4),
            });
        }
        db.dataContainers.Add(boosters);
        db.dataContainers.Add(properties);
        db.dataContainers.Add(levels);
        db.dataContainers.Add(variables);
        db.dataContainers.Add(days);
        db.dataContainers.Add(achievements);
        return db;
    }

    static LevelParams Level(string id, int typeCount, List<string> items, List<string> added, float pig)
    {
        return new LevelParams { levelId = id, itemsTypeCount = typeCount, itemsId = items, newItemsAfterLevel = added, pigProbability = pig };
    }

    static ConfigDatabase Config(bool distinctStrings)
    {
        var db = SharedStringsConfig();
        if (!distinctStrings) return db;
        foreach (var c in db.dataContainers)
        {
            var levels = c is LevelDataContainer l ? l.Data : ((c as LevelBranchBDataContainer)?.Data);
            if (levels == null) continue;
            foreach (var level in levels)
            {
                level.levelId = Copy(level.levelId);
                level.itemsId = Copies(level.itemsId);
                level.newItemsAfterLevel = Copies(level.newItemsAfterLevel);
            }
        }
        return db;
    }

    static string Copy(string text) { return new string(text.ToCharArray()); }

    // Filled by Add, as the original list was, so that only the string instances change.
    static List<string> Copies(List<string> texts)
    {
        var copies = new List<string>();
        foreach (var text in texts) copies.Add(Copy(text));
        return copies;
    }

    static ConfigDatabase SharedStringsConfig()
    {
        var db = new ConfigDatabase();
        db.dataContainers.Add(new DailyRewardContainer {
            Data = new List<DailyRewardParams> {
                new DailyRewardParams { day = 1, coins = 50, boostersRewards = new List<BoosterData> { new BoosterData(BoosterType.Hint, 1) } },
                new DailyRewardParams { day = 2, coins = 0, boostersRewards = new List<BoosterData>() },
                new DailyRewardParams { day = 3, coins = 150, boostersRewards = new List<BoosterData> {
                    new BoosterData(BoosterType.Undo, 2), new BoosterData(BoosterType.Shuffle, 1) } },
            },
        });
        db.dataContainers.Add(new LevelDataContainer {
            Data = new List<LevelParams> {
                Level("1", 3, new List<string> { "cube", "ball", "cone" }, new List<string> { "cube", "ball", "cone" }, 0f),
                Level("2", 4, new List<string> { "cube", "ball", "cone", "ёлка" }, new List<string> { "ёлка" }, 0.25f),
                Level("3", 5, new List<string> { "cube", "ball", "cone", "ёлка", "star" }, new List<string>(), 0.1f),
            },
        });
        db.dataContainers.Add(new LevelBranchBDataContainer {
            Data = new List<LevelParams> {
                Level("1", 2, new List<string> { "ball", "star" }, new List<string>(), 1f),
                Level("2", 0, new List<string>(), new List<string>(), 0.75f),
            },
        });
        db.dataContainers.Add(new AchievementsContainer {
            Data = new List<AchievementsParams> {
                new AchievementsParams { id = 0, goalValues = new List<int> { 10, 50, 100 }, coinRewards = new List<int> { 5, 10, 20 }, achievementsType = AchievementsType.CollectItems },
                new AchievementsParams { id = 1, goalValues = new List<int>(), coinRewards = new List<int>(), achievementsType = AchievementsType.PassLevels },
                new AchievementsParams { id = 8, goalValues = new List<int> { 1, 2, 3, 4, 5 }, coinRewards = new List<int> { -7 }, achievementsType = AchievementsType.CollectItemBall },
            },
        });
        db.dataContainers.Add(new StarsRewardContainer {
            Data = new List<StarsRewardParams> {
                new StarsRewardParams { id = 1, coins = 10, boostersRewards = new List<BoosterData> { new BoosterData(BoosterType.Hint, 1) } },
                new StarsRewardParams { id = 2, coins = 25, boostersRewards = new List<BoosterData>() },
            },
        });
        return db;
    }

    // ---- Printing: one line per container and per record, shared with interop_peer.cpp ----

    static TextWriter Out;

    // A float as its bit pattern: exact, and free of either side's decimal formatting.
    static string Bits(float value)
    {
        return "0x" + BitConverter.ToInt32(BitConverter.GetBytes(value), 0).ToString("X8");
    }

    static string Strings(List<string> values)
    {
        var parts = new List<string>();
        foreach (var v in values) parts.Add("\"" + v + "\"");
        return "[" + string.Join(",", parts) + "]";
    }

    static string Ints(List<int> values)
    {
        var parts = new List<string>();
        foreach (var v in values) parts.Add(v.ToString());
        return "[" + string.Join(",", parts) + "]";
    }

    static string Boosters(List<BoosterData> values)
    {
        var parts = new List<string>();
        foreach (var v in values) parts.Add(v.type + ":" + v.value);
        return "[" + string.Join(",", parts) + "]";
    }

    static string Bool(bool value) { return value ? "true" : "false"; }

    static void PrintLevels(List<LevelParams> rows)
    {
        foreach (var r in rows)
            Out.WriteLine("  LevelParams levelId=\"" + r.levelId + "\" itemsTypeCount=" + r.itemsTypeCount +
                          " itemsId=" + Strings(r.itemsId) + " newItemsAfterLevel=" + Strings(r.newItemsAfterLevel) +
                          " pigProbability=" + Bits(r.pigProbability));
    }

    static void PrintProgress(UserDatabase db)
    {
        Out.WriteLine("UserDatabase containers=" + db.dataContainers.Count);
        foreach (var c in db.dataContainers)
        {
            Out.WriteLine(c.GetType().Name);
            if (c is BoosterDataContainer b)
                foreach (var r in b.Data) Out.WriteLine("  BoosterData value=" + r.value + " type=" + r.type);
            else if (c is PropertyDataContainer p)
                foreach (var r in p.Data) Out.WriteLine("  PropertyData value=" + r.value + " type=" + r.type);
            else if (c is LevelMapDataContainer l)
                foreach (var r in l.Data) Out.WriteLine("  LevelMapData levelID=" + r.levelID + " starsCount=" + r.starsCount);
            else if (c is VariablesDataContainer v)
                foreach (var r in v.Data) Out.WriteLine("  VariablesData value=" + Bool(r.value) + " type=" + r.type);
            else if (c is DailyRewardDataContainer d)
                foreach (var r in d.Data)
                    Out.WriteLine("  DailyRewardData DayID=" + r.DayID + " claimCount=" + r.claimCount +
                                  " RewardEnumState=" + r.RewardEnumState);
            else if (c is AchievementsDataContainer a)
                foreach (var r in a.Data)
                    Out.WriteLine("  AchievementsData value=" + r.value + " goalIndex=" + r.goalIndex + " goalValue=" +
                                  r.goalValue + " type=" + r.type + " status=" + r.status);
        }
    }

    static void PrintConfig(ConfigDatabase db)
    {
        Out.WriteLine("ConfigDatabase containers=" + db.dataContainers.Count);
        foreach (var c in db.dataContainers)
        {
            Out.WriteLine(c.GetType().Name);
            if (c is DailyRewardContainer d)
                foreach (var r in d.Data)
                    Out.WriteLine("  DailyRewardParams day=" + r.day + " coins=" + r.coins + " boostersRewards=" + Boosters(r.boostersRewards));
            else if (c is LevelDataContainer l)
                PrintLevels(l.Data);
            else if (c is LevelBranchBDataContainer lb)
                PrintLevels(lb.Data);
            else if (c is AchievementsContainer a)
                foreach (var r in a.Data)
                    Out.WriteLine("  AchievementsParams id=" + r.id + " goalValues=" + Ints(r.goalValues) + " coinRewards=" +
                                  Ints(r.coinRewards) + " achievementsType=" + r.achievementsType);
            else if (c is StarsRewardContainer s)
                foreach (var r in s.Data)
                    Out.WriteLine("  StarsRewardParams id=" + r.id + " coins=" + r.coins + " boostersRewards=" + Boosters(r.boostersRewards));
        }
    }

    static void Write(string path, object graph)
    {
        using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, graph);
    }

    static T Read<T>(string path)
    {
        using (var file = File.OpenRead(path)) return (T)new BinaryFormatter().Deserialize(file);
    }

    public static int Main(string[] args)
    {
        // UTF-8 without a byte order mark and "\n", whatever the locale of the test run.
        Out = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false)) { NewLine = "\n" };
        try
        {
            if (args.Length != 2)
            {
                Console.Error.WriteLine("usage: write-progress|write-config|write-config-distinct-strings|read-progress|read-config FILE");
                return 2;
            }
            switch (args[0])
            {
                case "write-progress": Write(args[1], Progress()); break;
                case "write-config": Write(args[1], Config(false)); break;
                case "write-config-distinct-strings": Write(args[1], Config(true)); break;
                case "read-progress": PrintProgress(Read<UserDatabase>(args[1])); break;
                case "read-config": PrintConfig(Read<ConfigDatabase>(args[1])); break;
                default:
                    Console.Error.WriteLine("unknown command " + args[0]);
                    return 2;
            }
            return 0;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e);
            return 1;
        }
        finally
        {
            Out.Flush();
        }
    }
}
