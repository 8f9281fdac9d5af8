// The school calendar's words and colours, as data: one table per vocabulary.

export const EVENT_CATEGORIES = [
  { value: 'ACADEMIC', label: 'Academic', color: '#3b82f6' },
  { value: 'EXTRACURRICULAR', label: 'Extracurricular', color: '#8b5cf6' },
  { value: 'ADMINISTRATIVE', label: 'Administrative', color: '#f59e0b' },
  { value: 'ASSESSMENT', label: 'Assessment', color: '#0d9488' },
  { value: 'OTHER', label: 'Other', color: '#6b7280' },
] as const;

/** The categories the legend and the event form offer; ASSESSMENT belongs to exam entries. */
export const MAIN_CATEGORIES = EVENT_CATEGORIES.filter((c) => c.value !== 'ASSESSMENT');

export const EVENT_TYPES = [
  { value: 'HOLIDAY', label: 'Holiday', mark: '◈' },
  { value: 'EXAM', label: 'Exam', mark: '✎' },
  { value: 'BREAK', label: 'Break', mark: '◷' },
  { value: 'MEETING', label: 'Meeting', mark: '◎' },
  { value: 'ACTIVITY', label: 'Activity', mark: '◆' },
  { value: 'OTHER', label: 'Other', mark: '○' },
] as const;

export const IMPORTANCE_LEVELS = [
  { value: 'LOW', label: 'Low', tag: '' },
  { value: 'NORMAL', label: 'Normal', tag: '' },
  { value: 'HIGH', label: 'Important', tag: 'Important' },
  { value: 'CRITICAL', label: 'Critical: must not be missed', tag: 'Critical' },
] as const;

export const AUDIENCES = [
  { value: 'STUDENT', label: 'Student' },
  { value: 'TEACHER', label: 'Teacher' },
  { value: 'ADMIN', label: 'Admin' },
] as const;

export const FALLBACK_COLOR = '#6b7280';
export const HOLIDAY_TYPES = ['HOLIDAY', 'BREAK'];
export const EXAM_OWNER_MODELS = ['Exam', 'ExamType'];

export const categoryOf = (value: unknown) => EVENT_CATEGORIES.find((c) => c.value === value);
export const typeOf = (value: unknown) =>
  EVENT_TYPES.find((t) => t.value === value) ?? EVENT_TYPES[EVENT_TYPES.length - 1];
export const importanceTag = (value: unknown) =>
  IMPORTANCE_LEVELS.find((i) => i.value === value)?.tag ?? '';
export const audienceLabel = (value: unknown) =>
  AUDIENCES.find((a) => a.value === value)?.label ?? String(value);
