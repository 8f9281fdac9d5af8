// The signed-in teacher's and staff member's own records.
import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { StoredRecord } from './records';

export interface TeacherState {
  teacher: StoredRecord;
}

export interface NonTeachingStaffState {
  nonTeachingStaff: StoredRecord;
}

const teacherSlice = createSlice({
  name: 'teacher',
  initialState: { teacher: {} } as TeacherState,
  reducers: {
    setTeacher(state, action: PayloadAction<StoredRecord>) {
      state.teacher = action.payload;
    },
  },
});

const nonTeachingStaffSlice = createSlice({
  name: 'nonTeachingStaff',
  initialState: { nonTeachingStaff: {} } as NonTeachingStaffState,
  reducers: {
    setNonTeachingStaff(state, action: PayloadAction<StoredRecord>) {
      state.nonTeachingStaff = action.payload;
    },
  },
});

export const { setTeacher } = teacherSlice.actions;
export const { setNonTeachingStaff } = nonTeachingStaffSlice.actions;
export const teacherReducer = teacherSlice.reducer;
export const nonTeachingStaffReducer = nonTeachingStaffSlice.reducer;
