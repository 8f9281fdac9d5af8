import { parse } from 'graphql';

// The Control Room, read from the school's server (online only).

export const OPS_ROOM_STATS = parse(`
  query OpsRoomStats {
    opsRoomStats {
      enabled asOf isSchoolDay dayNote
      summary { open overdue dueToday escalated fixedToday notDoneInTime }
      live { lessonsNotStarted registersTaken registersTotal staffAway }
    }
  }
`);
