import type { RequestCtx } from '../../appTypes.js';
import type { RootFields } from '../../graphql/execute.js';
import { nonTeachingStaffFields } from './nonTeachingStaff.js';
import { staffAccountFields } from './staffAccounts.js';
import { teacherFields } from './teachers.js';

/** The administrator's staff records, as one set of root fields. */
export const staffFields: { query: RootFields<RequestCtx>; mutation: RootFields<RequestCtx> } = {
  query: { ...teacherFields.query, ...nonTeachingStaffFields.query, ...staffAccountFields.query },
  mutation: {
    ...teacherFields.mutation,
    ...nonTeachingStaffFields.mutation,
    ...staffAccountFields.mutation,
  },
};
