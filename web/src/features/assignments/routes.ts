// The assignments' pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { AdminAssignments } from './pages/AdminAssignments';
import { AssignmentDetail } from './pages/AssignmentDetail';
import { ClassAssignments } from './pages/ClassAssignments';
import { StudentAssignments } from './pages/StudentAssignments';
import { TeacherAssignments } from './pages/TeacherAssignments';

export const ASSIGNMENT_PAGES: Readonly<Record<string, ComponentType<Record<string, unknown>>>> = {
  assignments: AdminAssignments as ComponentType<Record<string, unknown>>,
  'class-assignments': ClassAssignments as ComponentType<Record<string, unknown>>,
  'student-assignments': StudentAssignments as ComponentType<Record<string, unknown>>,
  'teacher-assignments': TeacherAssignments as ComponentType<Record<string, unknown>>,
  'teacher-assignment': AssignmentDetail as ComponentType<Record<string, unknown>>,
};
