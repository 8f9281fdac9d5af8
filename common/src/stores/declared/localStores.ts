import type { StoreDeclaration } from '../storeDeclaration';

// Stores no role pulls or pushes through a sync list: written by their own screens' operations
// or kept only on this computer.
export const LOCAL_STORES: readonly StoreDeclaration[] = [
  { name: 'asset_categories' },
  { name: 'assets', label: 'Assets' },
  { name: 'class_timetables' },
  { name: 'grades' },
  { name: 'id_card_cache', sealedFor: ['admin'] },
  { name: 'lesson_note_files', sealedFor: ['admin', 'teacher'] },
  { name: 'library' },
  { name: 'question_categories' },
  { name: 'question_sets' },
  { name: 'risk_weights' },
  { name: 'school_health_reports' },
  { name: 'student_engagement' },
  { name: 'timetable_constraint_grids' },
  { name: 'timetable_constraint_meta' },
];
