import type { App } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import type { StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { holdsPermission } from '../staff/staffPermission.js';

// A paper's live room carries every sitting student's name, progress and status as they change,
// so it is open only to those who run the paper: the administrator, staff given the running of
// exams (MANAGE_EXAMS, on their record or by a duty running today) and the paper's invigilators.

export function mayWatchPaper(app: App, claims: TokenClaims, paper: StoredRecord): boolean {
  if (paper.deleted || paper.school !== claims.school) return false;
  if (claims.role === 'admin') return true;
  const invigilators = Array.isArray(paper.data.invigilators) ? paper.data.invigilators : [];
  if (invigilators.some((t) => idOf(t) === claims.sub)) return true;
  return holdsPermission({ app, claims, hadToken: true, headers: {} }, claims, ['MANAGE_EXAMS']);
}
