import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = { omit: ['session.year', 'school', 'createdAt'] };

export const terms: StoreDeclaration = {
  name: 'terms',
  label: 'Terms',
  fields: `
    _deleted deletedAt id updatedAt name start end cass { id name percentage } session { id year }
    school { id } createdAt
  `,
  admin: { stem: 'Term', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherTerm', pullOnly: true, fetchByRead: true, pick: PULLED },
  read: { operation: 'GetTerms', field: 'terms', inputType: 'TermQueryInput' },
  shape: {
    localChecks: { required: ['id', 'sessionId'] },
    fields: {
      schoolId: f.ref('schools'),
      sessionId: f.ref('sessions'),
      name: f.text(),
      start: f.text(),
      end: f.text(),
      holidayIds: f.json(),
      cass: f.json({ column: 'cass_ids' }),
    },
    unique: [{ fields: ['sessionId', 'name'], normalise: AS_NAMES }],
  },
};
