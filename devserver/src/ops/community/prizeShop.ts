import type { App, RequestCtx } from '../../appTypes.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { serverNow } from '../platform/serverClock.js';
import { trimmedText } from '../platform/input.js';
import { admin, crud, list, memberOf, own, STORES } from './engagementRecords.js';
import { limited, whole } from './engagementValues.js';

// The prize shop: prizes students buy with their coins, and the requests the school handles.

type Input = Record<string, unknown>;

function prizeFields(input: Input): RecordData {
  const stock = input.stock ?? null;
  return {
    title: limited(input.title, 60, 'The name', true),
    description: limited(input.description, 200, 'The description') || null,
    cost: whole(input.cost, 1, 100000, 'The cost'),
    stock: stock === null ? null : whole(stock, 0, 1000000, 'The number to give'),
    maxPerStudent: whole(input.maxPerStudent, 1, 100, 'The most one student can get'),
    isActive: input.isActive !== false,
  };
}

function prizeOut(ctx: RequestCtx, school: string, d: RecordData) {
  const requests = list(ctx, school, STORES.requests).filter((r) => idOf(r.prize) === d.id);
  return {
    __typename: 'ShopPrize',
    ...d,
    pending: requests.filter((r) => r.status === 'PENDING').length,
    fulfilled: requests.filter((r) => r.status === 'FULFILLED').length,
  };
}

export function requestOut(ctx: RequestCtx | { app: App }, d: RecordData) {
  const student = ctx.app.records.get('students', idOf(d.student) ?? '');
  const name = student
    ? `${trimmedText(student.data.firstName)} ${trimmedText(student.data.lastName)}`.trim()
    : '';
  return {
    __typename: 'PrizeRequest',
    ...d,
    prizeId: idOf(d.prize),
    studentId: idOf(d.student),
    studentName: name || 'A student',
  };
}

function handleRequest(ctx: RequestCtx, args: Input, status: 'FULFILLED' | 'CANCELLED') {
  const school = admin(ctx, args);
  const rec = own(ctx, school, STORES.requests, args.id, 'Request');
  if (rec.data.status !== 'PENDING') throw badInput('This request has already been handled.');
  const saved = ctx.app.writer.update(rec, {
    status,
    note: limited(args.note, 200, 'The note') || null,
    handledAt: serverNow(ctx.app).toISOString(),
  });
  if (status === 'CANCELLED') {
    // The coins go back to the student who paid them.
    const member = memberOf(ctx, school, idOf(rec.data.student) ?? '');
    if (member)
      ctx.app.writer.update(member, {
        coins: (Number(member.data.coins) || 0) + (Number(rec.data.cost) || 0),
      });
  }
  return requestOut(ctx, saved.data);
}

export const prizes = crud(STORES.prizes, 'Prize', (_c, _s, input) => prizeFields(input), prizeOut);

function prizeRequests(args: Input, ctx: RequestCtx) {
  const school = admin(ctx, args);
  const status = trimmedText(args.status);
  return list(ctx, school, STORES.requests)
    .filter((r) => !status || r.status === status)
    .sort((a, b) => String(b.createdAt).localeCompare(String(a.createdAt)))
    .map((r) => requestOut(ctx, r));
}

export const prizeShopFields: {
  query: RootFields<RequestCtx>;
  mutation: RootFields<RequestCtx>;
} = {
  query: {
    shopPrizes: { type: 'ShopPrize', resolve: prizes.list },
    prizeRequests: { type: 'PrizeRequest', resolve: prizeRequests },
  },
  mutation: {
    createShopPrize: { type: 'ShopPrize', resolve: prizes.create },
    updateShopPrize: { type: 'ShopPrize', resolve: prizes.update },
    deleteShopPrize: { type: 'Removed', resolve: prizes.remove },
    fulfilPrizeRequest: {
      type: 'PrizeRequest',
      resolve: (a, c) => handleRequest(c, a, 'FULFILLED'),
    },
    cancelPrizeRequest: {
      type: 'PrizeRequest',
      resolve: (a, c) => handleRequest(c, a, 'CANCELLED'),
    },
  },
};
