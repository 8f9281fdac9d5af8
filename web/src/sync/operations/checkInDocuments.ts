import { parseWhenUsed } from './parseWhenUsed';
import type { ClassroomQrCodesAnswer, ClassroomQrCodesVariables } from '@/sync/answers.generated';

// Lesson check-in: the school's check-in policy, class reps, printed classroom codes and the
// classroom screens. All of them are read from the network only; nothing here is stored locally.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

export const CLASSROOM_QR_CODES = parseWhenUsed<ClassroomQrCodesAnswer, ClassroomQrCodesVariables>(`
  query ClassroomQrCodes($classSections: [ID!]) {
    classroomQrCodes(classSections: $classSections) {
      token
      classSection { id section class { id name } }
    }
  }
`);
