import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CancelPrizeRequestAnswer,
  CancelPrizeRequestVariables,
  CreateSchoolBadgeAnswer,
  CreateSchoolBadgeVariables,
  CreateSchoolChallengeAnswer,
  CreateSchoolChallengeVariables,
  CreateSchoolFactAnswer,
  CreateSchoolFactVariables,
  CreateSchoolHouseAnswer,
  CreateSchoolHouseVariables,
  CreateShopPrizeAnswer,
  CreateShopPrizeVariables,
  CreateXpEventAnswer,
  CreateXpEventVariables,
  DeleteSchoolBadgeAnswer,
  DeleteSchoolBadgeVariables,
  DeleteSchoolChallengeAnswer,
  DeleteSchoolChallengeVariables,
  DeleteSchoolFactAnswer,
  DeleteSchoolFactVariables,
  DeleteSchoolHouseAnswer,
  DeleteSchoolHouseVariables,
  DeleteShopPrizeAnswer,
  DeleteShopPrizeVariables,
  DeleteXpEventAnswer,
  DeleteXpEventVariables,
  FulfilPrizeRequestAnswer,
  FulfilPrizeRequestVariables,
  GetBadgeSetupAnswer,
  GetBadgeSetupVariables,
  GetHousePointEntriesAnswer,
  GetHousePointEntriesVariables,
  GetPrizeRequestsAnswer,
  GetPrizeRequestsVariables,
  GetSchoolChallengesAnswer,
  GetSchoolChallengesVariables,
  GetSchoolFactsAnswer,
  GetSchoolFactsVariables,
  GetShopPrizesAnswer,
  GetShopPrizesVariables,
  GetStudentAwardsForBadgesAnswer,
  GetStudentAwardsForBadgesVariables,
  GetXpEventsAnswer,
  GetXpEventsVariables,
  SetBadgeAwardAnswer,
  SetBadgeAwardVariables,
  SetSchoolFactPublishedAnswer,
  SetSchoolFactPublishedVariables,
  UpdateSchoolBadgeAnswer,
  UpdateSchoolBadgeVariables,
  UpdateSchoolChallengeAnswer,
  UpdateSchoolChallengeVariables,
  UpdateSchoolFactAnswer,
  UpdateSchoolFactVariables,
  UpdateShopPrizeAnswer,
  UpdateShopPrizeVariables,
  UpdateXpEventAnswer,
  UpdateXpEventVariables,
} from '@/sync/answers.generated';

// The engagement programme of the student app, as the administrator runs it: server only,
// read without any cached copy.

export const SCHOOL_CHALLENGE_FIELDS = `
  fragment SchoolChallengeFields on SchoolChallenge {
    id title description metric action target reward startDay endDay isPublished completions
    mode teamsCompleted createdAt
    audience { type classSections houses }
  }
`;

export const SCHOOL_FACT_FIELDS = `
  fragment SchoolFactFields on SchoolFact {
    id statement isTrue explanation level isPublished isPublic createdAt
  }
`;

export const XP_EVENT_FIELDS = `
  fragment XpEventFields on XpEvent {
    id title multiplier actions startDay endDay createdAt
  }
`;

export const BADGE_SETUP_FIELDS = `
  fragment BadgeSetupFields on BadgeSetup {
    builtIn { key title description icon award }
    schoolBadges { id title description icon metric target award }
    metrics { key label }
    icons
  }
`;

export const SHOP_PRIZE_FIELDS = `
  fragment ShopPrizeFields on ShopPrize {
    id title description cost stock maxPerStudent isActive pending fulfilled
  }
`;

export const PRIZE_REQUEST_FIELDS = `
  fragment PrizeRequestFields on PrizeRequest {
    id prizeId title cost status note createdAt handledAt studentId studentName
  }
`;

const CHALLENGE_ARGS = '$schoolId: ID!, $input: SchoolChallengeInput!';

export const GET_SCHOOL_CHALLENGES = parseWhenUsed<
  GetSchoolChallengesAnswer,
  GetSchoolChallengesVariables
>(`
  query GetSchoolChallenges($schoolId: ID!) {
    schoolChallenges(schoolId: $schoolId) { ...SchoolChallengeFields }
  }
  ${SCHOOL_CHALLENGE_FIELDS}
`);

export const CREATE_SCHOOL_CHALLENGE = parseWhenUsed<
  CreateSchoolChallengeAnswer,
  CreateSchoolChallengeVariables
>(`
  mutation CreateSchoolChallenge(${CHALLENGE_ARGS}) {
    createSchoolChallenge(schoolId: $schoolId, input: $input) { ...SchoolChallengeFields }
  }
  ${SCHOOL_CHALLENGE_FIELDS}
`);

export const UPDATE_SCHOOL_CHALLENGE = parseWhenUsed<
  UpdateSchoolChallengeAnswer,
  UpdateSchoolChallengeVariables
>(`
  mutation UpdateSchoolChallenge($id: ID!, ${CHALLENGE_ARGS}) {
    updateSchoolChallenge(schoolId: $schoolId, id: $id, input: $input) { ...SchoolChallengeFields }
  }
  ${SCHOOL_CHALLENGE_FIELDS}
`);

export const DELETE_SCHOOL_CHALLENGE = parseWhenUsed<
  DeleteSchoolChallengeAnswer,
  DeleteSchoolChallengeVariables
>(`
  mutation DeleteSchoolChallenge($schoolId: ID!, $id: ID!) {
    deleteSchoolChallenge(schoolId: $schoolId, id: $id) { id }
  }
`);

export const GET_HOUSE_POINT_ENTRIES = parseWhenUsed<
  GetHousePointEntriesAnswer,
  GetHousePointEntriesVariables
>(`
  query GetHousePointEntries($schoolId: ID!, $houseId: ID!) {
    housePointEntries(schoolId: $schoolId, houseId: $houseId) {
      id amount reason source createdAt
    }
  }
`);

export const CREATE_SCHOOL_HOUSE = parseWhenUsed<
  CreateSchoolHouseAnswer,
  CreateSchoolHouseVariables
>(`
  mutation CreateSchoolHouse($schoolId: ID!, $input: SchoolHouseInput!) {
    createSchoolHouse(schoolId: $schoolId, input: $input) { id }
  }
`);

export const DELETE_SCHOOL_HOUSE = parseWhenUsed<
  DeleteSchoolHouseAnswer,
  DeleteSchoolHouseVariables
>(`
  mutation DeleteSchoolHouse($schoolId: ID!, $id: ID!) {
    deleteSchoolHouse(schoolId: $schoolId, id: $id) { id }
  }
`);

export const GET_SCHOOL_FACTS = parseWhenUsed<GetSchoolFactsAnswer, GetSchoolFactsVariables>(`
  query GetSchoolFacts($schoolId: ID!) {
    schoolFacts(schoolId: $schoolId) { ...SchoolFactFields }
  }
  ${SCHOOL_FACT_FIELDS}
`);

export const CREATE_SCHOOL_FACT = parseWhenUsed<CreateSchoolFactAnswer, CreateSchoolFactVariables>(`
  mutation CreateSchoolFact($schoolId: ID!, $input: SchoolFactInput!) {
    createSchoolFact(schoolId: $schoolId, input: $input) { ...SchoolFactFields }
  }
  ${SCHOOL_FACT_FIELDS}
`);

export const UPDATE_SCHOOL_FACT = parseWhenUsed<UpdateSchoolFactAnswer, UpdateSchoolFactVariables>(`
  mutation UpdateSchoolFact($schoolId: ID!, $id: ID!, $input: SchoolFactInput!) {
    updateSchoolFact(schoolId: $schoolId, id: $id, input: $input) { ...SchoolFactFields }
  }
  ${SCHOOL_FACT_FIELDS}
`);

export const DELETE_SCHOOL_FACT = parseWhenUsed<DeleteSchoolFactAnswer, DeleteSchoolFactVariables>(`
  mutation DeleteSchoolFact($schoolId: ID!, $id: ID!) {
    deleteSchoolFact(schoolId: $schoolId, id: $id) { id }
  }
`);

export const SET_SCHOOL_FACT_PUBLISHED = parseWhenUsed<
  SetSchoolFactPublishedAnswer,
  SetSchoolFactPublishedVariables
>(`
  mutation SetSchoolFactPublished(
    $schoolId: ID!
    $id: ID!
    $isPublished: Boolean!
    $isPublic: Boolean
  ) {
    setSchoolFactPublished(
      schoolId: $schoolId
      id: $id
      isPublished: $isPublished
      isPublic: $isPublic
    ) {
      ...SchoolFactFields
    }
  }
  ${SCHOOL_FACT_FIELDS}
`);

export const GET_XP_EVENTS = parseWhenUsed<GetXpEventsAnswer, GetXpEventsVariables>(`
  query GetXpEvents($schoolId: ID!) {
    xpEvents(schoolId: $schoolId) { ...XpEventFields }
  }
  ${XP_EVENT_FIELDS}
`);

export const CREATE_XP_EVENT = parseWhenUsed<CreateXpEventAnswer, CreateXpEventVariables>(`
  mutation CreateXpEvent($schoolId: ID!, $input: XpEventInput!) {
    createXpEvent(schoolId: $schoolId, input: $input) { ...XpEventFields }
  }
  ${XP_EVENT_FIELDS}
`);

export const UPDATE_XP_EVENT = parseWhenUsed<UpdateXpEventAnswer, UpdateXpEventVariables>(`
  mutation UpdateXpEvent($schoolId: ID!, $id: ID!, $input: XpEventInput!) {
    updateXpEvent(schoolId: $schoolId, id: $id, input: $input) { ...XpEventFields }
  }
  ${XP_EVENT_FIELDS}
`);

export const DELETE_XP_EVENT = parseWhenUsed<DeleteXpEventAnswer, DeleteXpEventVariables>(`
  mutation DeleteXpEvent($schoolId: ID!, $id: ID!) {
    deleteXpEvent(schoolId: $schoolId, id: $id) { id }
  }
`);

export const GET_BADGE_SETUP = parseWhenUsed<GetBadgeSetupAnswer, GetBadgeSetupVariables>(`
  query GetBadgeSetup($schoolId: ID!) {
    badgeSetup(schoolId: $schoolId) { ...BadgeSetupFields }
  }
  ${BADGE_SETUP_FIELDS}
`);

export const CREATE_SCHOOL_BADGE = parseWhenUsed<
  CreateSchoolBadgeAnswer,
  CreateSchoolBadgeVariables
>(`
  mutation CreateSchoolBadge($schoolId: ID!, $input: SchoolBadgeInput!) {
    createSchoolBadge(schoolId: $schoolId, input: $input) { id }
  }
`);

export const UPDATE_SCHOOL_BADGE = parseWhenUsed<
  UpdateSchoolBadgeAnswer,
  UpdateSchoolBadgeVariables
>(`
  mutation UpdateSchoolBadge($schoolId: ID!, $id: ID!, $input: SchoolBadgeInput!) {
    updateSchoolBadge(schoolId: $schoolId, id: $id, input: $input) { id }
  }
`);

export const DELETE_SCHOOL_BADGE = parseWhenUsed<
  DeleteSchoolBadgeAnswer,
  DeleteSchoolBadgeVariables
>(`
  mutation DeleteSchoolBadge($schoolId: ID!, $id: ID!) {
    deleteSchoolBadge(schoolId: $schoolId, id: $id) { id }
  }
`);

export const SET_BADGE_AWARD = parseWhenUsed<SetBadgeAwardAnswer, SetBadgeAwardVariables>(`
  mutation SetBadgeAward($schoolId: ID!, $badgeKey: String!, $awardId: ID) {
    setBadgeAward(schoolId: $schoolId, badgeKey: $badgeKey, awardId: $awardId) {
      ...BadgeSetupFields
    }
  }
  ${BADGE_SETUP_FIELDS}
`);

export const GET_STUDENT_AWARDS_FOR_BADGES = parseWhenUsed<
  GetStudentAwardsForBadgesAnswer,
  GetStudentAwardsForBadgesVariables
>(`
  query GetStudentAwardsForBadges($input: AwardQueryInput!) {
    awards(input: $input) { items { id title } }
  }
`);

export const GET_SHOP_PRIZES = parseWhenUsed<GetShopPrizesAnswer, GetShopPrizesVariables>(`
  query GetShopPrizes($schoolId: ID!) {
    shopPrizes(schoolId: $schoolId) { ...ShopPrizeFields }
  }
  ${SHOP_PRIZE_FIELDS}
`);

export const CREATE_SHOP_PRIZE = parseWhenUsed<CreateShopPrizeAnswer, CreateShopPrizeVariables>(`
  mutation CreateShopPrize($schoolId: ID!, $input: ShopPrizeInput!) {
    createShopPrize(schoolId: $schoolId, input: $input) { ...ShopPrizeFields }
  }
  ${SHOP_PRIZE_FIELDS}
`);

export const UPDATE_SHOP_PRIZE = parseWhenUsed<UpdateShopPrizeAnswer, UpdateShopPrizeVariables>(`
  mutation UpdateShopPrize($schoolId: ID!, $id: ID!, $input: ShopPrizeInput!) {
    updateShopPrize(schoolId: $schoolId, id: $id, input: $input) { ...ShopPrizeFields }
  }
  ${SHOP_PRIZE_FIELDS}
`);

export const DELETE_SHOP_PRIZE = parseWhenUsed<DeleteShopPrizeAnswer, DeleteShopPrizeVariables>(`
  mutation DeleteShopPrize($schoolId: ID!, $id: ID!) {
    deleteShopPrize(schoolId: $schoolId, id: $id) { id }
  }
`);

export const GET_PRIZE_REQUESTS = parseWhenUsed<GetPrizeRequestsAnswer, GetPrizeRequestsVariables>(`
  query GetPrizeRequests($schoolId: ID!, $status: String) {
    prizeRequests(schoolId: $schoolId, status: $status) { ...PrizeRequestFields }
  }
  ${PRIZE_REQUEST_FIELDS}
`);

export const FULFIL_PRIZE_REQUEST = parseWhenUsed<
  FulfilPrizeRequestAnswer,
  FulfilPrizeRequestVariables
>(`
  mutation FulfilPrizeRequest($schoolId: ID!, $id: ID!, $note: String) {
    fulfilPrizeRequest(schoolId: $schoolId, id: $id, note: $note) { ...PrizeRequestFields }
  }
  ${PRIZE_REQUEST_FIELDS}
`);

export const CANCEL_PRIZE_REQUEST = parseWhenUsed<
  CancelPrizeRequestAnswer,
  CancelPrizeRequestVariables
>(`
  mutation CancelPrizeRequest($schoolId: ID!, $id: ID!, $note: String) {
    cancelPrizeRequest(schoolId: $schoolId, id: $id, note: $note) { ...PrizeRequestFields }
  }
  ${PRIZE_REQUEST_FIELDS}
`);
