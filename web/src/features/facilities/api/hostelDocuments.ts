import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { PERSON_NAME } from './personName';
import type {
  AllocateRoomAnswer,
  AllocateRoomVariables,
  CreateRoomAnswer,
  CreateRoomVariables,
  CreateWardAnswer,
  CreateWardVariables,
  GetHostelStatsAnswer,
  GetHostelStatsVariables,
  HostelAllocationsAnswer,
  HostelAllocationsVariables,
  HostelRoomsAnswer,
  HostelRoomsVariables,
  HostelWardsAnswer,
  HostelWardsVariables,
  UpdateRoomAnswer,
  UpdateRoomVariables,
  UpdateWardAnswer,
  UpdateWardVariables,
  VacateRoomAnswer,
  VacateRoomVariables,
} from '@/sync/answers.generated';

// Boarding wards, their rooms and who sleeps where. Every change goes through the server; the
// administrator's copies follow with the pull, the staff screen reads the server directly.

export const CREATE_WARD = parseWhenUsed<CreateWardAnswer, CreateWardVariables>(`
  mutation CreateWard($input: CreateWardInput!) {
    createWard(input: $input) { id name sex status }
  }
`);

export const UPDATE_WARD = parseWhenUsed<UpdateWardAnswer, UpdateWardVariables>(`
  mutation UpdateWard($input: UpdateWardInput!) {
    updateWard(input: $input) { id name sex status description }
  }
`);

export const CREATE_ROOM = parseWhenUsed<CreateRoomAnswer, CreateRoomVariables>(`
  mutation CreateRoom($input: CreateRoomInput!) {
    createRoom(input: $input) { id roomNumber capacity status }
  }
`);

export const UPDATE_ROOM = parseWhenUsed<UpdateRoomAnswer, UpdateRoomVariables>(`
  mutation UpdateRoom($input: UpdateRoomInput!) {
    updateRoom(input: $input) { id roomNumber floor capacity status notes images }
  }
`);

export const ALLOCATE_ROOM = parseWhenUsed<AllocateRoomAnswer, AllocateRoomVariables>(`
  mutation AllocateRoom($input: AllocateRoomInput!) {
    allocateRoom(input: $input) {
      id status dateAllocated
      student { ${PERSON_NAME} }
    }
  }
`);

export const VACATE_ROOM = parseWhenUsed<VacateRoomAnswer, VacateRoomVariables>(`
  mutation VacateRoom($input: VacateRoomInput!) {
    vacateRoom(input: $input) { id status dateVacated }
  }
`);

export const GET_HOSTEL_STATS = parseWhenUsed<GetHostelStatsAnswer, GetHostelStatsVariables>(`
  query GetHostelStats($schoolId: ID!) {
    hostelStats(schoolId: $schoolId) {
      totalWards totalRooms totalCapacity currentOccupancy occupancyRate
      openMaintenanceCount upcomingActivities scheduledDutiesToday
    }
  }
`);

export const HOSTEL_WARDS = parseWhenUsed<HostelWardsAnswer, HostelWardsVariables>(`
  query HostelWards($input: WardQueryInput!) {
    wards(input: $input) {
      items { id name sex status totalCapacity currentOccupancy }
    }
  }
`);

export const HOSTEL_ROOMS = parseWhenUsed<HostelRoomsAnswer, HostelRoomsVariables>(`
  query HostelRooms($input: RoomQueryInput!) {
    rooms(input: $input) {
      items { id roomNumber floor capacity status currentOccupancy }
    }
  }
`);

export const HOSTEL_ALLOCATIONS = parseWhenUsed<
  HostelAllocationsAnswer,
  HostelAllocationsVariables
>(`
  query HostelAllocations($input: RoomAllocationQueryInput!) {
    roomAllocations(input: $input) {
      items {
        id status dateAllocated
        room { id roomNumber }
        student { ${PERSON_NAME} studentId }
      }
    }
  }
`);
