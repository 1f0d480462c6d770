/*
 * Numbers the kinds of FTP server as one unbroken run from 6000 to 6031, so that a code less
 * kHostTypeFirst is a position from 0 to 31 in a table kept in the same order. The value 6000 is
 * no server kind but asks for detection, and LoadProgramOptions puts it in the live profile as the
 * starting value. A code inserted in the middle would shift the positions after it.
 */
#pragma once
// The host-type codes: which kind of FTP server a profile names or the
// detection found. Their display names are in session/host_types.cpp, in
// this order.

inline constexpr int kHostTypeAuto = 6000;  // detect automatically
inline constexpr int kHostTypeChameleon = 6001;
inline constexpr int kHostTypePcTcp = 6002;
inline constexpr int kHostTypeIbmPcTcpIp = 6003;
inline constexpr int kHostTypeIbmVm = 6004;
inline constexpr int kHostTypeKa9q = 6005;
inline constexpr int kHostTypeNcsa = 6006;
inline constexpr int kHostTypeSiNt = 6007;
inline constexpr int kHostTypeSuperTcp = 6008;
inline constexpr int kHostTypeUnisysExos = 6009;
inline constexpr int kHostTypeUnix = 6010;
inline constexpr int kHostTypeVmsMultiNet = 6011;
inline constexpr int kHostTypeVmsUcx = 6012;
inline constexpr int kHostTypeWinQvt = 6013;
inline constexpr int kHostTypeMacNcsa = 6014;
inline constexpr int kHostTypeMacOsPeter = 6015;
inline constexpr int kHostTypeMicrosoftNt = 6016;
inline constexpr int kHostTypeAs400 = 6017;
inline constexpr int kHostTypeMvs = 6018;
inline constexpr int kHostTypeRsx = 6019;
inline constexpr int kHostTypeSolaris = 6020;
inline constexpr int kHostTypeOs9 = 6021;
inline constexpr int kHostTypeQuillon = 6022;
inline constexpr int kHostTypeGcos = 6023;
inline constexpr int kHostTypeMvsKnet = 6024;
inline constexpr int kHostTypeAmiga = 6025;
inline constexpr int kHostTypeCdcCyber = 6026;
inline constexpr int kHostTypeR1000 = 6027;
inline constexpr int kHostTypeCp6 = 6028;
inline constexpr int kHostTypeSpartacusKnet = 6029;
inline constexpr int kHostTypeTandem = 6030;
inline constexpr int kHostTypeVos = 6031;

// The bounds of the run, both included; a code added after 6031 needs kHostTypeLast moved to it.
inline constexpr int kHostTypeFirst = kHostTypeAuto;
inline constexpr int kHostTypeLast = kHostTypeVos;
