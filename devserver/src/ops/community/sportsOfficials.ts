import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { notFound } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { StoredRecord } from '../../records.js';
import { dutyPermissionsToday } from '../staff/staffDuties.js';
import { trimmedText } from '../platform/input.js';
import { accessOf, officialIds, OFFICIALS, reader, setter } from './sportsAccess.js';

// The school's sports officials, and what the caller may do with the meets.

type Input = Record<string, unknown>;

function officialRow(app: App, school: string, staff: StoredRecord, officials: string[]) {
  const duty = dutyPermissionsToday(app, { school, sub: staff.id } as TokenClaims);
  return {
    __typename: 'SportsOfficial',
    id: staff.id,
    firstName: trimmedText(staff.data.firstName),
    lastName: trimmedText(staff.data.lastName),
    staffType: staff.store === 'teachers' ? 'Teacher' : 'NonTeachingStaff',
    isOfficial: officials.includes(staff.id),
    onDuty: duty.includes('MANAGE_SPORTS'),
  };
}

function staffOf(app: App, school: string): StoredRecord[] {
  return ['teachers', 'non_teaching_staff'].flatMap((store) =>
    app.records.list(store, { school }).filter((r) => !r.deleted),
  );
}

function setOfficial(args: Input, ctx: RequestCtx) {
  const claims = setter(ctx);
  const staff = staffOf(ctx.app, claims.school).find((s) => s.id === trimmedText(args.staffId));
  if (!staff) throw notFound('No staff member with that id.');
  const before = officialIds(ctx.app, claims.school).filter((id) => id !== staff.id);
  const list = args.enabled === true ? [...before, staff.id] : before;
  const key = `${claims.school}-sports-officials`;
  const rec = ctx.app.records.get(OFFICIALS, key);
  if (rec) ctx.app.writer.update(rec, { staff: list });
  else ctx.app.writer.create(OFFICIALS, claims.school, { staff: list }, key);
  return officialRow(ctx.app, claims.school, staff, list);
}

export const sportsOfficialFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    mySportsAccess: { type: 'SportsAccess', resolve: (_a, ctx) => accessOf(ctx, reader(ctx)) },
    sportsOfficials: {
      type: 'SportsOfficial',
      resolve: (_a, ctx) => {
        const claims = setter(ctx);
        const officials = officialIds(ctx.app, claims.school);
        return staffOf(ctx.app, claims.school).map((s) =>
          officialRow(ctx.app, claims.school, s, officials),
        );
      },
    },
  },
  mutation: {
    setSportsOfficial: { type: 'SportsOfficial', resolve: setOfficial },
  },
};
