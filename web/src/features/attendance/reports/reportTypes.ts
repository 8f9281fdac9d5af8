export interface GateStudent {
  id: string;
  studentId?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  classSection?: string | null;
  classLabel?: string | null;
  [field: string]: unknown;
}

export interface ClassDay {
  classSection: string;
  classLabel: string;
  students: number;
  present: number;
  late: number;
  absent: number;
  excused: number;
  notMarked: number;
}

export interface DailySummary extends Omit<ClassDay, 'classSection' | 'classLabel'> {
  date: string;
  inSchoolNow: number;
  scans: number;
  bySource: { source: string; count: number }[];
  classes: ClassDay[];
}

export interface RegisterRow {
  student: GateStudent;
  present: number;
  late: number;
  absent: number;
  excused: number;
  total: number;
  percentage: number | null;
  absenceRun: number;
}
