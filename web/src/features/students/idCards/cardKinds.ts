// What differs between the student and the staff card pages.
import { counted } from '@tvh/common/naming/counted';
import type { DocumentNode } from 'graphql';
import {
  ISSUE_STAFF_CARDS,
  ISSUE_STUDENT_CARDS,
  REISSUE_STAFF_CARD,
  REISSUE_STUDENT_CARD,
  STAFF_CARDS,
  STUDENT_CARDS,
} from '../api/idCardDocuments';
import type { ListKind, PhotoPrefix } from '@/ui/idCards';

export type CardPageKind = 'student' | 'staff';

export interface CardKindSpec {
  title: string;
  listKind: ListKind;
  prefix: PhotoPrefix;
  list: DocumentNode;
  listField: string;
  issue: DocumentNode;
  issueField: string;
  idsVariable: string;
  reissue: DocumentNode;
  reissueVariable: string;
  offlineEmpty: string;
  empty: string;
  replaceQuestion: (name: string) => string;
  count: (n: number) => string;
}

export const CARD_KINDS: Record<CardPageKind, CardKindSpec> = {
  student: {
    title: 'Student ID Cards',
    listKind: 'cards',
    prefix: 'photo:',
    list: STUDENT_CARDS,
    listField: 'studentCards',
    issue: ISSUE_STUDENT_CARDS,
    issueField: 'issueStudentCards',
    idsVariable: 'studentIds',
    reissue: REISSUE_STUDENT_CARD,
    reissueVariable: 'studentId',
    offlineEmpty:
      'You are offline and no cards are saved on this computer yet. Open this screen once with a connection.',
    empty: 'No students found.',
    replaceQuestion: (name) =>
      `Replace ${name}'s card? The card they have now will stop working at the gate.`,
    count: (n) => counted(n, 'student'),
  },
  staff: {
    title: 'Staff ID Cards',
    listKind: 'staffCards',
    prefix: 'staffPhoto:',
    list: STAFF_CARDS,
    listField: 'staffCards',
    issue: ISSUE_STAFF_CARDS,
    issueField: 'issueStaffCards',
    idsVariable: 'staffIds',
    reissue: REISSUE_STAFF_CARD,
    reissueVariable: 'staffId',
    offlineEmpty:
      'You are offline and no staff cards are saved on this computer yet. Open this screen once with a connection.',
    empty: 'No staff found.',
    replaceQuestion: (name) =>
      `Replace ${name}'s card? The code on the card they have now will stop matching them.`,
    count: (n) => counted(n, 'staff member'),
  },
};
