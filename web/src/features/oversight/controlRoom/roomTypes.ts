// The Control Room's figures as the server returns them.

export interface RoomSummary {
  open: number;
  overdue: number;
  dueToday: number;
  escalated: number;
  fixedToday: number;
  notDoneInTime: number;
}

export interface RoomLive {
  lessonsNotStarted: number;
  registersTaken: number;
  registersTotal: number;
  staffAway: number;
}

export interface RoomStats {
  enabled: boolean;
  asOf: string | null;
  isSchoolDay: boolean;
  dayNote: string | null;
  summary: RoomSummary;
  live: RoomLive;
}

export const ROOM_OFFLINE = 'The Control Room needs an internet connection.';
export const ROOM_LOADING = "Checking the school's records…";
export const ROOM_SWITCHED_OFF =
  'The Control Room is switched off. Turn it on in Settings → Control Room.';
export const ROOM_POLL_MS = 60_000;
