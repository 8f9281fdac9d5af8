import type { StoreDeclaration } from '../storeDeclaration';

export const terms: StoreDeclaration = {
  name: 'terms',
  label: 'Terms',
  fields: `
    _deleted
    deletedAt
    id
    updatedAt
    name
    start
    end
    cass { id name percentage }
    session { id year }
    school { id }
    createdAt
  `,
  admin: {
    stem: 'Term',
    fetchByRead: true,
    pick: { omit: ['session.year', 'school', 'createdAt'] },
  },
  teacher: {
    stem: 'TeacherTerm',
    pullOnly: true,
    fetchByRead: true,
    pick: { omit: ['session.year', 'school', 'createdAt'] },
  },
  read: { operation: 'GetTerms', field: 'terms', inputType: 'TermQueryInput' },
};
