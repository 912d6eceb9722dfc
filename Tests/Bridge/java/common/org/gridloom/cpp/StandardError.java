package org.gridloom.cpp;

import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;

/**
 * The process's standard error, where the library writes its log, as a host's developer reads it:
 * the test runs with standard error sent to a file named by the property "quillmere.test.stderr".
 */
final class StandardError {
    private static final String FILE = System.getProperty("quillmere.test.stderr");
    private static long read = 0;
    private static final StringBuilder all = new StringBuilder();

    // Every whole line written so far, as UTF-8 text.
    static synchronized String lines() {
        if (FILE == null)
            throw new IllegalStateException("no quillmere.test.stderr property");
        try (RandomAccessFile file = new RandomAccessFile(FILE, "r")) {
            long length = file.length();
            if (length > read) {
                byte[] bytes = new byte[(int) (length - read)];
                file.seek(read);
                file.readFully(bytes);
                int end = bytes.length;
                while (end > 0 && bytes[end - 1] != '\n')
                    --end;
                all.append(new String(bytes, 0, end, StandardCharsets.UTF_8));
                read += end;
            }
        } catch (IOException e) {
            throw new IllegalStateException("standard error cannot be read: " + e);
        }
        return all.toString();
    }

    // The lines written since `from` characters of lines().
    static String since(int from) {
        return lines().substring(from);
    }

    // What the JVM's checks of the native code said, if anything.
    static boolean jniWarned() {
        String text = lines();
        return text.contains("WARNING in native method") || text.contains("FATAL ERROR");
    }
}
