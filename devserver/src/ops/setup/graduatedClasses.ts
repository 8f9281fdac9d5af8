import type { App } from '../../appTypes.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { refOf } from '../../rules/references.js';

// A class that has graduated is kept with the status RETIRED: its sections and records stay on
// the school's record, but no teacher works in it any longer.

const RETIRED = 'RETIRED';

/** Whether a class record is a graduated class. */
export const isGraduatedClass = (cls: RecordData): boolean => cls.status === RETIRED;

/** Whether a section belongs to a graduated class (marked on the section, or on its class). */
export function isGraduatedSection(app: App, section: StoredRecord): boolean {
  if (section.data.classStatus === RETIRED) return true;
  const classId = refOf(section.data.class);
  const cls = classId ? app.records.get('classes', classId) : null;
  return !!cls && isGraduatedClass(cls.data);
}
