import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  ConcludeVoteSessionAnswer,
  ConcludeVoteSessionVariables,
  CreateAwardAnswer,
  CreateAwardVariables,
  CreateAwardAssignmentAnswer,
  CreateAwardAssignmentVariables,
  CreateVoteSessionAnswer,
  CreateVoteSessionVariables,
  DeleteAwardAnswer,
  DeleteAwardVariables,
  DeleteAwardAssignmentAnswer,
  DeleteAwardAssignmentVariables,
  DeleteVoteSessionAnswer,
  DeleteVoteSessionVariables,
  DisqualifyNomineeAnswer,
  DisqualifyNomineeVariables,
  UpdateAwardAnswer,
  UpdateAwardVariables,
  UpdateVoteSessionAnswer,
  UpdateVoteSessionVariables,
  VoteSessionTallyUpdatedAnswer,
  VoteSessionTallyUpdatedVariables,
} from '@/sync/answers.generated';

// Awards, their holders and vote sessions. The three are local stores kept by the sync engine;
// these mutations are how an online page changes them at once, answering the changed record.

export const AWARD_FIELDS = `
  fragment AwardFields on Award {
    id title description category applicableTo isActive isCustom auto createdAt updatedAt
    school { id }
    criteria { basedOn score subject { id name } }
  }
`;

export const VOTE_SESSION_FIELDS = `
  fragment VoteSessionFields on VoteSession {
    id title description remarks status decidedBy initiatedBy applicableTo updatedAt
    school { id }
    session { id }
    term { id }
    duration { start end }
    voteSessionModel
    nominees {
      id nominee isSelected isDisqualified disqualifiedReason disqualifiedOn disqualifiedBy voteCount
    }
    result { id result }
    voteRecords { id voter nominee votedOn comment isPending isRejected }
  }
`;

const DELETED = `success message id`;

export const CREATE_AWARD = parseWhenUsed<CreateAwardAnswer, CreateAwardVariables>(`
  mutation CreateAward($input: CreateAwardInput!) {
    createAward(input: $input) { ...AwardFields }
  }
  ${AWARD_FIELDS}
`);

export const UPDATE_AWARD = parseWhenUsed<UpdateAwardAnswer, UpdateAwardVariables>(`
  mutation UpdateAward($input: UpdateAwardInput!) {
    updateAward(input: $input) { ...AwardFields }
  }
  ${AWARD_FIELDS}
`);

export const DELETE_AWARD = parseWhenUsed<DeleteAwardAnswer, DeleteAwardVariables>(`
  mutation DeleteAward($id: ID!) {
    deleteAward(id: $id) { ${DELETED} }
  }
`);

export const CREATE_AWARD_ASSIGNMENT = parseWhenUsed<
  CreateAwardAssignmentAnswer,
  CreateAwardAssignmentVariables
>(`
  mutation CreateAwardAssignment($input: CreateAwardAssignmentInput!) {
    createAwardAssignment(input: $input) {
      id awardee createdAt updatedAt
      award { id }
      school { id }
      session { id }
      term { id }
    }
  }
`);

export const DELETE_AWARD_ASSIGNMENT = parseWhenUsed<
  DeleteAwardAssignmentAnswer,
  DeleteAwardAssignmentVariables
>(`
  mutation DeleteAwardAssignment($id: ID!) {
    deleteAwardAssignment(id: $id) { ${DELETED} }
  }
`);

export const CREATE_VOTE_SESSION = parseWhenUsed<
  CreateVoteSessionAnswer,
  CreateVoteSessionVariables
>(`
  mutation CreateVoteSession($input: CreateVoteSessionInput!) {
    createVoteSession(input: $input) { ...VoteSessionFields }
  }
  ${VOTE_SESSION_FIELDS}
`);

export const UPDATE_VOTE_SESSION = parseWhenUsed<
  UpdateVoteSessionAnswer,
  UpdateVoteSessionVariables
>(`
  mutation UpdateVoteSession($input: UpdateVoteSessionInput!) {
    updateVoteSession(input: $input) { ...VoteSessionFields }
  }
  ${VOTE_SESSION_FIELDS}
`);

export const DELETE_VOTE_SESSION = parseWhenUsed<
  DeleteVoteSessionAnswer,
  DeleteVoteSessionVariables
>(`
  mutation DeleteVoteSession($id: ID!) {
    deleteVoteSession(id: $id) { ${DELETED} }
  }
`);

export const CONCLUDE_VOTE_SESSION = parseWhenUsed<
  ConcludeVoteSessionAnswer,
  ConcludeVoteSessionVariables
>(`
  mutation ConcludeVoteSession($input: ConcludeVoteSessionInput!) {
    concludeVoteSession(input: $input) { ...VoteSessionFields }
  }
  ${VOTE_SESSION_FIELDS}
`);

export const DISQUALIFY_NOMINEE = parseWhenUsed<
  DisqualifyNomineeAnswer,
  DisqualifyNomineeVariables
>(`
  mutation DisqualifyNominee($input: DisqualifyNomineeInput!) {
    disqualifyNominee(input: $input) { ...VoteSessionFields }
  }
  ${VOTE_SESSION_FIELDS}
`);

export const VOTE_SESSION_TALLY_UPDATED = parseWhenUsed<
  VoteSessionTallyUpdatedAnswer,
  VoteSessionTallyUpdatedVariables
>(`
  subscription VoteSessionTallyUpdated($voteSessionId: ID!) {
    voteSessionTallyUpdated(voteSessionId: $voteSessionId) {
      id
      nominees { id nominee voteCount isDisqualified }
    }
  }
`);
