import type { StaffAccountabilityTodayAnswer } from '@/sync/answers.generated';

export type TodayAnswer = StaffAccountabilityTodayAnswer['staffAccountabilityToday'];
export type Lesson = TodayAnswer['lessons'][number];
export type Duty = TodayAnswer['duties'][number];

export interface Person {
  id?: string | null;
  firstName?: string | null;
  lastName?: string | null;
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
