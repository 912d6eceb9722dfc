package org.gridloom.cpp;

public final class GameSdk {
    public static void share() { HostRecord.call("share"); }
}
