import type { RequestCtx } from '../appTypes.js';
import type { Schema } from '../graphql/execute.js';
import { topics } from '../pubsub.js';
import { accountFields } from './accounts.js';
import { attendanceFields } from './attendance.js';
import { classSectionFields } from './classSections.js';
import { delegatedStudentFields } from './delegatedStudents.js';
import { idCardFields } from './idCards.js';
import { requireAuth, requireOwnSchool } from './guard.js';
import { notificationFields } from './notifications.js';
import { peopleFields } from './people.js';
import { schoolSettingsFields } from './schoolSettings.js';
import { sessionFields } from './sessions.js';
import { setupFields } from './setup.js';
import { signatureFields } from './signature.js';
import { staffFields } from './staff.js';
import { socialFields } from './social.js';
import { subjectOperations } from './subjects.js';
import { studentFields } from './students.js';
import { syncFields } from './sync.js';
import { writingAssistFields } from './writingAssist.js';

/** Every operation the server answers, by root field. */
export function buildSchema(): Schema<RequestCtx> {
  const sync = syncFields();
  const delegated = delegatedStudentFields(sync.query);
  return {
    query: {
      ...accountFields.query,
      ...notificationFields.query,
      ...sync.query,
      ...peopleFields.query,
      ...socialFields.query,
      ...subjectOperations.query,
      ...signatureFields.query,
      ...staffFields.query,
      ...studentFields.query,
      ...attendanceFields.query,
      ...idCardFields.query,
      ...delegated.query,
    },
    mutation: {
      ...accountFields.mutation,
      ...notificationFields.mutation,
      ...setupFields,
      ...schoolSettingsFields,
      ...sessionFields,
      ...subjectOperations.mutation,
      ...sync.mutation,
      ...writingAssistFields,
      ...signatureFields.mutation,
      ...staffFields.mutation,
      ...studentFields.mutation,
      ...classSectionFields,
      ...attendanceFields.mutation,
      ...idCardFields.mutation,
      ...delegated.mutation,
    },
    subscription: {
      ...notificationFields.subscription,
      storesChanged: {
        type: 'StoresChanged',
        resolve: (args, ctx) => {
          const claims = requireAuth(ctx);
          const school = String(args.school ?? claims.school);
          requireOwnSchool(claims, school);
          return topics.storesChanged(school);
        },
      },
    },
  };
}
