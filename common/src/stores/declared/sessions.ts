import type { FieldPick, StoreDeclaration } from '../storeDeclaration';
import { AS_NAMES, f } from '../storeShape';

// Both roles pull the same part of the field list.
const PULLED: FieldPick = {
  omit: [
    'terms.name',
    'terms.start',
    'terms.end',
    'terms.holidays',
    'terms.cass',
    'noOfTerms',
    'schoolId',
  ],
};

export const sessions: StoreDeclaration = {
  name: 'sessions',
  label: 'Sessions',
  fields: `
    school { id } _deleted deletedAt id updatedAt year currentTerm description isActive attachments
    terms { id name start end holidays { endDate id startDate title } cass { id name percentage } }
    noOfTerms schoolId
  `,
  admin: { stem: 'Session', fetchByRead: true, pick: PULLED },
  teacher: { stem: 'TeacherSession', pullOnly: true, fetchByRead: true, pick: PULLED },
  read: {
    operation: 'GetSessions',
    field: 'sessions',
    inputType: 'SessionQueryInput',
    pick: { omit: ['school', '_deleted', 'deletedAt', 'updatedAt', 'attachments'] },
  },
  shape: {
    localChecks: { required: ['id'] },
    fields: {
      schoolId: f.ref('schools'),
      year: f.whole(),
      noOfTerms: f.whole(),
      currentTerm: f.whole({ default: 0 }),
      description: f.text(),
      isActive: f.boolean({ default: true }),
      terms: f.json({ column: 'term_ids', whole: true }),
      attachments: f.json(),
    },
    unique: [
      {
        fields: ['year'],
        normalise: AS_NAMES,
        taken: (r) => `A session for ${String(r.year)}/${Number(r.year) + 1} already exists.`,
      },
    ],
  },
};
