// The weights of the students' risk score as the school sets them: the server's record in the
// shape every screen and the copy kept on this computer use.

export interface RiskWeights {
  id: string;
  school: string;
  attendanceWeight: number;
  gradeWeight: number;
  disciplinaryWeight: number;
  engagementWeight: number;
  updatedAt: string | null;
  updatedBy: string | null;
}

export interface RiskWeightsInput {
  attendanceWeight: number;
  gradeWeight: number;
  disciplinaryWeight: number;
  engagementWeight?: number;
}

/** The server's record in the shape kept: a missing engagement weight is 0. */
export function asWeights(raw: Record<string, unknown>, schoolId: string): RiskWeights {
  const num = (v: unknown, d: number) => (typeof v === 'number' && Number.isFinite(v) ? v : d);
  return {
    id: String(raw.id),
    school: typeof raw.school === 'string' ? raw.school : schoolId,
    attendanceWeight: num(raw.attendanceWeight, 40),
    gradeWeight: num(raw.gradeWeight, 40),
    disciplinaryWeight: num(raw.disciplinaryWeight, 20),
    engagementWeight: num(raw.engagementWeight, 0),
    updatedAt: typeof raw.updatedAt === 'string' ? raw.updatedAt : null,
    updatedBy: typeof raw.updatedBy === 'string' ? raw.updatedBy : null,
  };
}
