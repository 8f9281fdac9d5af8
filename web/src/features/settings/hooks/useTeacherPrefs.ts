// The teacher's app preferences as the page shows them: read once, and each change written at
// once. A change the computer would not keep is not shown as made.
import { useState } from 'react';
import {
  readTeacherPrefs,
  writeTeacherPrefs,
  type PrefsStorage,
  type TeacherPrefs,
} from '../teacherPrefs';

const browserStorage = (): PrefsStorage => window.localStorage;

export function useTeacherPrefs(storage: () => PrefsStorage = browserStorage) {
  const [prefs, setPrefs] = useState<TeacherPrefs>(() => readTeacherPrefs(storage()));
  const change = <K extends keyof TeacherPrefs>(key: K, value: TeacherPrefs[K]) => {
    const next = { ...prefs, [key]: value };
    if (writeTeacherPrefs(storage(), next)) setPrefs(next);
  };
  return { prefs, change };
}
