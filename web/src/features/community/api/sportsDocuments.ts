import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  AddSportsAthleteAnswer,
  AddSportsAthleteVariables,
  AddSportsEntryAnswer,
  AddSportsEntryVariables,
  CreateSportsEventAnswer,
  CreateSportsEventVariables,
  CreateSportsHeatAnswer,
  CreateSportsHeatVariables,
  CreateSportsMeetAnswer,
  CreateSportsMeetVariables,
  CreateSportsVoteCategoryAnswer,
  CreateSportsVoteCategoryVariables,
  DeleteSportsEventAnswer,
  DeleteSportsEventVariables,
  DeleteSportsHeatAnswer,
  DeleteSportsHeatVariables,
  DeleteSportsMeetAnswer,
  DeleteSportsMeetVariables,
  DeleteSportsVoteCategoryAnswer,
  DeleteSportsVoteCategoryVariables,
  GetSportsMeetAnswer,
  GetSportsMeetVariables,
  GetSportsMeetsAnswer,
  GetSportsMeetsVariables,
  GetSportsOfficialsAnswer,
  GetSportsOfficialsVariables,
  GetSportsSchoolHousesAnswer,
  GetSportsSchoolHousesVariables,
  PublishSportsMeetAnswer,
  PublishSportsMeetVariables,
  RemoveSportsAthleteAnswer,
  RemoveSportsAthleteVariables,
  RemoveSportsEntryAnswer,
  RemoveSportsEntryVariables,
  SaveSportsEventResultsAnswer,
  SaveSportsEventResultsVariables,
  SearchSportsStudentsAnswer,
  SearchSportsStudentsVariables,
  SetSportsEventLanesAnswer,
  SetSportsEventLanesVariables,
  SetSportsOfficialAnswer,
  SetSportsOfficialVariables,
  SportsMeetUpdatedAnswer,
  SportsMeetUpdatedVariables,
  UpdateSportsEventAnswer,
  UpdateSportsEventVariables,
  UpdateSportsHeatAnswer,
  UpdateSportsHeatVariables,
  UpdateSportsMeetAnswer,
  UpdateSportsMeetVariables,
  UpdateSportsVoteCategoryAnswer,
  UpdateSportsVoteCategoryVariables,
} from '@/sync/answers.generated';

// Interhouse sports meets: online only. Every read and write goes to the server, which works out
// points, medals and standings; nothing here is stored in the local database.

const HOUSE = 'id name color motto';
const ATHLETE = `id studentId firstName lastName name gender guestSchool bibNumber house { ${HOUSE} }`;
const STANDING = `rank totalPoints gold silver bronze house { ${HOUSE} }`;
const ACCESS = 'mySportsAccess { canSetup canOperate }';
const LIST_FIELDS = `id schoolId name description status isPublished isPublic startDate endDate venue
  coverImage eventCount completedEventCount standings { ${STANDING} }`;

export const GET_SPORTS_MEETS = parseWhenUsed<GetSportsMeetsAnswer, GetSportsMeetsVariables>(`
  query GetSportsMeets {
    ${ACCESS}
    sportsMeets { ${LIST_FIELDS} }
  }
`);

export const GET_SPORTS_MEET = parseWhenUsed<GetSportsMeetAnswer, GetSportsMeetVariables>(`
  query GetSportsMeet($id: ID!) {
    ${ACCESS}
    sportsMeet(id: $id) {
      ${LIST_FIELDS}
      programme pointsTable countsTowardHouseCup linkedPostId
      invitedSchools { name abbreviation }
      houses { ${HOUSE} }
      athletes { ${ATHLETE} }
      events {
        id meetId name category gender division description scheduledTime status
        maxParticipantsPerHouse resultUnit order entryCount resultCount
        heats { id name order status }
        entries { id lane heat { id name } athlete { ${ATHLETE} } }
        results { id entryId position value pointsEarned medal athlete { ${ATHLETE} } }
      }
      voteCategories {
        id name description isOpen whoCanVote totalVotes viewerVote
        tallies { count house { ${HOUSE} } }
      }
    }
  }
`);

export const SPORTS_MEET_UPDATED = parseWhenUsed<
  SportsMeetUpdatedAnswer,
  SportsMeetUpdatedVariables
>(`
  subscription SportsMeetUpdated($meetId: ID!) {
    sportsMeetUpdated(meetId: $meetId) { meetId kind eventId at }
  }
`);

export const CREATE_SPORTS_MEET = parseWhenUsed<CreateSportsMeetAnswer, CreateSportsMeetVariables>(`
  mutation CreateSportsMeet($input: SportsMeetInput!) { createSportsMeet(input: $input) { id } }
`);

export const UPDATE_SPORTS_MEET = parseWhenUsed<UpdateSportsMeetAnswer, UpdateSportsMeetVariables>(`
  mutation UpdateSportsMeet($id: ID!, $input: SportsMeetInput!) {
    updateSportsMeet(id: $id, input: $input) { id }
  }
`);

export const PUBLISH_SPORTS_MEET = parseWhenUsed<
  PublishSportsMeetAnswer,
  PublishSportsMeetVariables
>(`
  mutation PublishSportsMeet($id: ID!, $published: Boolean!) {
    publishSportsMeet(id: $id, published: $published) { id isPublished }
  }
`);

export const DELETE_SPORTS_MEET = parseWhenUsed<DeleteSportsMeetAnswer, DeleteSportsMeetVariables>(`
  mutation DeleteSportsMeet($id: ID!) { deleteSportsMeet(id: $id) { id } }
`);

export const GET_SPORTS_SCHOOL_HOUSES = parseWhenUsed<
  GetSportsSchoolHousesAnswer,
  GetSportsSchoolHousesVariables
>(`
  query GetSportsSchoolHouses { sportsSchoolHouses { ${HOUSE} } }
`);

export const CREATE_SPORTS_EVENT = parseWhenUsed<
  CreateSportsEventAnswer,
  CreateSportsEventVariables
>(`
  mutation CreateSportsEvent($meetId: ID!, $input: SportsEventInput!) {
    createSportsEvent(meetId: $meetId, input: $input) { id }
  }
`);

export const UPDATE_SPORTS_EVENT = parseWhenUsed<
  UpdateSportsEventAnswer,
  UpdateSportsEventVariables
>(`
  mutation UpdateSportsEvent($id: ID!, $input: SportsEventInput!) {
    updateSportsEvent(id: $id, input: $input) { id }
  }
`);

export const DELETE_SPORTS_EVENT = parseWhenUsed<
  DeleteSportsEventAnswer,
  DeleteSportsEventVariables
>(`
  mutation DeleteSportsEvent($id: ID!) { deleteSportsEvent(id: $id) { id } }
`);

export const SEARCH_SPORTS_STUDENTS = parseWhenUsed<
  SearchSportsStudentsAnswer,
  SearchSportsStudentsVariables
>(`
  query SearchSportsStudents($meetId: ID!, $search: String!) {
    sportsStudentOptions(meetId: $meetId, search: $search) {
      id studentId firstName lastName gender classLabel alreadyAdded house { ${HOUSE} }
    }
  }
`);

export const ADD_SPORTS_ATHLETE = parseWhenUsed<AddSportsAthleteAnswer, AddSportsAthleteVariables>(`
  mutation AddSportsAthlete($meetId: ID!, $input: SportsAthleteInput!) {
    addSportsAthlete(meetId: $meetId, input: $input) { id name }
  }
`);

export const REMOVE_SPORTS_ATHLETE = parseWhenUsed<
  RemoveSportsAthleteAnswer,
  RemoveSportsAthleteVariables
>(`
  mutation RemoveSportsAthlete($id: ID!) { removeSportsAthlete(id: $id) { id } }
`);

export const ADD_SPORTS_ENTRY = parseWhenUsed<AddSportsEntryAnswer, AddSportsEntryVariables>(`
  mutation AddSportsEntry($eventId: ID!, $athleteId: ID!) {
    addSportsEntry(eventId: $eventId, athleteId: $athleteId) { id }
  }
`);

export const REMOVE_SPORTS_ENTRY = parseWhenUsed<
  RemoveSportsEntryAnswer,
  RemoveSportsEntryVariables
>(`
  mutation RemoveSportsEntry($id: ID!) { removeSportsEntry(id: $id) { id } }
`);

export const CREATE_SPORTS_HEAT = parseWhenUsed<CreateSportsHeatAnswer, CreateSportsHeatVariables>(`
  mutation CreateSportsHeat($eventId: ID!, $input: SportsHeatInput!) {
    createSportsHeat(eventId: $eventId, input: $input) { id }
  }
`);

export const UPDATE_SPORTS_HEAT = parseWhenUsed<UpdateSportsHeatAnswer, UpdateSportsHeatVariables>(`
  mutation UpdateSportsHeat($id: ID!, $input: SportsHeatInput!) {
    updateSportsHeat(id: $id, input: $input) { id }
  }
`);

export const DELETE_SPORTS_HEAT = parseWhenUsed<DeleteSportsHeatAnswer, DeleteSportsHeatVariables>(`
  mutation DeleteSportsHeat($id: ID!) { deleteSportsHeat(id: $id) { id } }
`);

export const SET_SPORTS_EVENT_LANES = parseWhenUsed<
  SetSportsEventLanesAnswer,
  SetSportsEventLanesVariables
>(`
  mutation SetSportsEventLanes($eventId: ID!, $entries: [SportsLaneInput!]!) {
    setSportsEventLanes(eventId: $eventId, entries: $entries) { id }
  }
`);

export const SAVE_SPORTS_EVENT_RESULTS = parseWhenUsed<
  SaveSportsEventResultsAnswer,
  SaveSportsEventResultsVariables
>(`
  mutation SaveSportsEventResults($eventId: ID!, $results: [SportsResultInput!]!) {
    saveSportsEventResults(eventId: $eventId, results: $results) { id status }
  }
`);

export const CREATE_SPORTS_VOTE_CATEGORY = parseWhenUsed<
  CreateSportsVoteCategoryAnswer,
  CreateSportsVoteCategoryVariables
>(`
  mutation CreateSportsVoteCategory($meetId: ID!, $input: SportsVoteCategoryInput!) {
    createSportsVoteCategory(meetId: $meetId, input: $input) { id }
  }
`);

export const UPDATE_SPORTS_VOTE_CATEGORY = parseWhenUsed<
  UpdateSportsVoteCategoryAnswer,
  UpdateSportsVoteCategoryVariables
>(`
  mutation UpdateSportsVoteCategory($id: ID!, $input: SportsVoteCategoryInput!) {
    updateSportsVoteCategory(id: $id, input: $input) { id }
  }
`);

export const DELETE_SPORTS_VOTE_CATEGORY = parseWhenUsed<
  DeleteSportsVoteCategoryAnswer,
  DeleteSportsVoteCategoryVariables
>(`
  mutation DeleteSportsVoteCategory($id: ID!) { deleteSportsVoteCategory(id: $id) { id } }
`);

export const GET_SPORTS_OFFICIALS = parseWhenUsed<
  GetSportsOfficialsAnswer,
  GetSportsOfficialsVariables
>(`
  query GetSportsOfficials {
    sportsOfficials { id firstName lastName staffType isOfficial onDuty }
  }
`);

export const SET_SPORTS_OFFICIAL = parseWhenUsed<
  SetSportsOfficialAnswer,
  SetSportsOfficialVariables
>(`
  mutation SetSportsOfficial($staffId: ID!, $enabled: Boolean!) {
    setSportsOfficial(staffId: $staffId, enabled: $enabled) { id isOfficial onDuty }
  }
`);
