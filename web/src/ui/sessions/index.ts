export { useSessions, SESSION_LIST_LIMIT, type SessionsData } from './useSessions';
export {
  SessionTermPicker,
  type SessionTermChoice,
  type SessionTermPickerProps,
} from './SessionTermPicker';
export { useAdminCurrentTerm, type CurrentTerm } from './useAdminCurrentTerm';
