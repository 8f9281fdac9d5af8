// The Control Room's figures as the server returns them.
import type { OpsRoomStatsAnswer } from '@/sync/answers.generated';

export type RoomStats = OpsRoomStatsAnswer['opsRoomStats'];
export type RoomSummary = RoomStats['summary'];
export type RoomLive = RoomStats['live'];

export const ROOM_OFFLINE = 'The Control Room needs an internet connection.';
export const ROOM_LOADING = "Checking the school's records…";
export const ROOM_SWITCHED_OFF =
  'The Control Room is switched off. Turn it on in Settings → Control Room.';
export const ROOM_POLL_MS = 60_000;
