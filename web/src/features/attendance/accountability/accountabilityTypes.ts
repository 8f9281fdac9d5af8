export interface Person {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
}

export interface Lesson {
  id: string;
  date: string;
  period: number | null;
  timeStart: string | null;
  timeEnd: string | null;
  event: string | null;
  status: string;
  late: boolean | null;
  checkInAt: string | null;
  teacher: Person | null;
  subject: { id: string; name: string } | null;
  classSection: {
    id: string;
    section: string | null;
    class: { id: string; name: string } | null;
  } | null;
  evidence: { methods: string[] | null; distanceM: number | null } | null;
  repConfirmation: { answer: string | null; at: string | null } | null;
  excuse: { reason: string | null; status: string | null; requestedAt: string | null } | null;
  checkInAttempts: { at: string; failed: boolean | null; distanceM: number | null }[] | null;
}

export interface Duty {
  id: string;
  title: string;
  location: string | null;
  startTime: string | null;
  endTime: string | null;
  status: string;
  late: boolean | null;
  staff: Person | null;
  startEvidence: { methods: string[] | null } | null;
  evidencePhotos: { url: string }[] | null;
  review: { verdict: string | null } | null;
}

export interface TodayAnswer {
  date: string;
  day: string | null;
  nowMinutes: number;
  summary: {
    lessons: number;
    present: number;
    late: number;
    missed: number;
    disputed: number;
    excused: number;
    upcoming: number;
    unconfirmed: number;
    duties: number;
    dutiesDone: number;
    dutiesMissed: number;
  };
  lessons: Lesson[];
  pendingExcuses: Lesson[];
  duties: Duty[];
}

export interface ReportRow {
  staff: Person | null;
  lessons: number;
  present: number;
  late: number;
  missed: number;
  excused: number;
  disputed: number;
  attendanceRate: number | null;
  duties: number;
  dutiesDone: number;
  dutiesVerified: number;
  dutiesMissed: number;
  flags: { code: string; message: string }[];
}
