import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { StoredRecord } from './records';

export interface SchoolState {
  school: StoredRecord;
  classes: StoredRecord[];
  sessions: StoredRecord[];
  subjects: StoredRecord[];
}

const initialState: SchoolState = { school: {}, classes: [], sessions: [], subjects: [] };

const schoolSlice = createSlice({
  name: 'school',
  initialState,
  reducers: {
    // A payload of the same school is a partial answer and keeps the fields it leaves out;
    // any other payload is a different school and replaces the record.
    setSchool(state, action: PayloadAction<StoredRecord | null>) {
      const next = action.payload;
      const currentId = state.school.id;
      if (next && next.id !== undefined && currentId !== undefined && next.id === currentId) {
        state.school = { ...state.school, ...next };
      } else {
        // A cleared school is an empty record, so readers of `school.school.id` never fail.
        state.school = next ?? {};
      }
    },
    setClasses(state, action: PayloadAction<StoredRecord[]>) {
      state.classes = action.payload;
    },
    setSessions(state, action: PayloadAction<StoredRecord[]>) {
      state.sessions = action.payload;
    },
    setSubjects(state, action: PayloadAction<StoredRecord[]>) {
      state.subjects = action.payload;
    },
    updateSession(state, action: PayloadAction<StoredRecord>) {
      const session = action.payload;
      const at = state.sessions.findIndex((s) => s.id === session.id);
      if (at >= 0) state.sessions[at] = session;
      else state.sessions.push(session);
    },
    resetState(state) {
      state.school = {};
      state.classes = [];
      state.sessions = [];
      state.subjects = [];
    },
  },
});

export const { setSchool, setClasses, setSessions, setSubjects, updateSession, resetState } =
  schoolSlice.actions;
export const schoolReducer = schoolSlice.reducer;
