package org.gridloom.cpp;

import java.util.ArrayList;
import java.util.List;

/** Every host method call the game made, as "name(arguments)". */
final class HostRecord {
    static final List<String> calls = new ArrayList<>();

    static void call(String name, Object... arguments) {
        StringBuilder text = new StringBuilder(name).append('(');
        for (int i = 0; i < arguments.length; ++i)
            text.append(i == 0 ? "" : ",").append(arguments[i]);
        calls.add(text.append(')').toString());
    }
}
