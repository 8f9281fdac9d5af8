export { useSessions, SESSION_LIST_LIMIT, type SessionsData } from './useSessions';
export {
  sessionEntryOf,
  sessionLabel,
  type SessionEntry,
  type SessionTerm,
} from './sessionEntries';
export { sessionTermFilter, NO_TERM, type TermFilter } from './sessionTermFilter';
export {
  SessionTermPicker,
  type SessionTermChoice,
  type SessionTermPickerProps,
} from './SessionTermPicker';
export { useAdminCurrentTerm, type CurrentTerm } from './useAdminCurrentTerm';
