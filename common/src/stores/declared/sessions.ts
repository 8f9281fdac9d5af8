import type { StoreDeclaration } from '../storeDeclaration';

export const sessions: StoreDeclaration = {
  name: 'sessions',
  label: 'Sessions',
  fields: `
    school { id }
    _deleted
    deletedAt
    id
    updatedAt
    year
    currentTerm
    description
    isActive
    attachments
    terms {
      id
      name
      start
      end
      holidays { endDate id startDate title }
      cass { id name percentage }
    }
    noOfTerms
    schoolId
  `,
  admin: {
    stem: 'Session',
    fetchByRead: true,
    pick: {
      omit: [
        'terms.name',
        'terms.start',
        'terms.end',
        'terms.holidays',
        'terms.cass',
        'noOfTerms',
        'schoolId',
      ],
    },
  },
  teacher: {
    stem: 'TeacherSession',
    pullOnly: true,
    fetchByRead: true,
    pick: {
      omit: [
        'terms.name',
        'terms.start',
        'terms.end',
        'terms.holidays',
        'terms.cass',
        'noOfTerms',
        'schoolId',
      ],
    },
  },
  read: {
    operation: 'GetSessions',
    field: 'sessions',
    inputType: 'SessionQueryInput',
    pick: { omit: ['school', '_deleted', 'deletedAt', 'updatedAt', 'attachments'] },
  },
};
