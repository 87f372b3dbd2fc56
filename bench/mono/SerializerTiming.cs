// Times the runtime's BinaryFormatter on one stored graph, in memory: the graph is read once from FILE,
// then, after a warm-up, saved to a reused MemoryStream and loaded from the file's bytes ITERATIONS times
// each, REPETITIONS times over (default 5), saves and loads taking turns; each figure is the median of them.
// Compiled together with tests/interop/Peer.cs (which declares the stored classes) as Assembly-CSharp.
//
//   mono Assembly-CSharp.exe ITERATIONS FILE [REPETITIONS]
//
// Prints one line: save_ns=<per save> load_ns=<per load> bytes=<size> same=<1 when a save gives FILE's bytes>

using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class SerializerTiming
{
    static double NanosecondsPerOp(Stopwatch watch, int iterations)
    {
        return watch.Elapsed.TotalMilliseconds * 1e6 / iterations;
    }

    static double Median(double[] values)
    {
        var sorted = (double[])values.Clone();
        Array.Sort(sorted);
        int middle = sorted.Length / 2;
        return sorted.Length % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }

    public static int Main(string[] args)
    {
        if (args.Length != 2 && args.Length != 3)
        {
            Console.Error.WriteLine("usage: ITERATIONS FILE [REPETITIONS]");
            return 2;
        }
        int iterations = int.Parse(args[0]);
        int repetitions = args.Length == 3 ? int.Parse(args[2]) : 5;
        byte[] stored = File.ReadAllBytes(args[1]);
        var formatter = new BinaryFormatter();
        object graph = formatter.Deserialize(new MemoryStream(stored, false));
        var buffer = new MemoryStream(stored.Length * 2);

        // Warm-up: the JIT and the formatter's type caches, as a running game has them.
        for (int i = 0; i < iterations / 4 + 1; ++i)
        {
            buffer.SetLength(0);
            formatter.Serialize(buffer, graph);
            formatter.Deserialize(new MemoryStream(stored, false));
        }

        var saves = new double[repetitions];
        var loads = new double[repetitions];
        object loaded = null;
        for (int r = 0; r < repetitions; ++r)
        {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < iterations; ++i)
            {
                buffer.SetLength(0);
                formatter.Serialize(buffer, graph);
            }
            watch.Stop();
            saves[r] = NanosecondsPerOp(watch, iterations);

            watch = Stopwatch.StartNew();
            for (int i = 0; i < iterations; ++i)
                loaded = formatter.Deserialize(new MemoryStream(stored, false));
            watch.Stop();
            loads[r] = NanosecondsPerOp(watch, iterations);
        }
        GC.KeepAlive(loaded);
        double save = Median(saves);
        double load = Median(loads);
        byte[] saved = buffer.ToArray();
        bool same = saved.Length == stored.Length;
        for (int i = 0; same && i < saved.Length; ++i) same = saved[i] == stored[i];

        Console.WriteLine("save_ns=" + save.ToString("F0") + " load_ns=" + load.ToString("F0") +
                          " bytes=" + stored.Length + " same=" + (same ? 1 : 0));
        return 0;
    }
}
