import type { StoreDeclaration } from '../storeDeclaration';
import { f } from '../storeShape';

export const voteSessions: StoreDeclaration = {
  name: 'vote_sessions',
  label: 'Votes',
  fields: `
    _deleted deletedAt id updatedAt school { id } session { id } term { id } title description
    status decidedBy initiatedBy remarks applicableTo duration { start end } voteSessionModel
    nominees {
      id nominee isSelected isDisqualified disqualifiedReason disqualifiedOn disqualifiedBy
      voteCount
    }
    result { id result } voteRecords { id voter nominee votedOn comment isPending isRejected }
    createdAt
  `,
  admin: { stem: 'VoteSession', fetchByRead: true, pick: { omit: ['createdAt'] } },
  read: {
    operation: 'GetVoteSessions',
    field: 'voteSessions',
    inputType: 'VoteSessionQueryInput!',
  },
  shape: {
    fields: {
      schoolId: f.ref('schools'),
      sessionId: f.ref('sessions'),
      termId: f.ref('terms'),
      title: f.text(),
      description: f.text(),
      status: f.text({ default: 'pending' }),
      decidedBy: f.text({ notNull: true }),
      initiatedBy: f.text({ notNull: true }),
      remarks: f.text(),
      applicableTo: f.json(),
      duration: f.json(),
      voteSessionModel: f.json(),
      // A ballot's nominees, result and vote records carry their own ids: reduced to ids, a
      // session kept here would lose who stood, who won and the tallies.
      nominees: f.json({ whole: true }),
      result: f.json({ whole: true }),
      voteRecords: f.json({ whole: true }),
    },
  },
};
