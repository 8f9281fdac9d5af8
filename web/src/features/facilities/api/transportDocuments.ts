import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { PERSON_NAME } from './personName';
import type {
  CreateTransportationAnswer,
  CreateTransportationVariables,
  CreateVehicleAssignmentAnswer,
  CreateVehicleAssignmentVariables,
  DeleteTransportationAnswer,
  DeleteTransportationVariables,
  EndVehicleAssignmentAnswer,
  EndVehicleAssignmentVariables,
  GetTransportStatsAnswer,
  GetTransportStatsVariables,
  SchoolVehiclesAnswer,
  SchoolVehiclesVariables,
  UpdateTransportationAnswer,
  UpdateTransportationVariables,
  VehicleAssignmentsAnswer,
  VehicleAssignmentsVariables,
} from '@/sync/answers.generated';

// The school's vehicles and the staff assigned to them. Vehicles are saved offline first on the
// administrator's pages; assignments, deletes and the staff screen's reads need the server.

const TRANSPORTATION_FIELDS = `
  fragment TransportationFields on Transportation {
    id name description registrationNumber seatingCapacity route status
    lastInspectionDate odometerReading
  }
`;

export const CREATE_TRANSPORTATION = parseWhenUsed<
  CreateTransportationAnswer,
  CreateTransportationVariables
>(`
  mutation CreateTransportation($input: CreateTransportationInput!) {
    createTransportation(input: $input) { ...TransportationFields }
  }
  ${TRANSPORTATION_FIELDS}
`);

export const UPDATE_TRANSPORTATION = parseWhenUsed<
  UpdateTransportationAnswer,
  UpdateTransportationVariables
>(`
  mutation UpdateTransportation($input: UpdateTransportationInput!) {
    updateTransportation(input: $input) { ...TransportationFields }
  }
  ${TRANSPORTATION_FIELDS}
`);

export const DELETE_TRANSPORTATION = parseWhenUsed<
  DeleteTransportationAnswer,
  DeleteTransportationVariables
>(`
  mutation DeleteTransportation($id: ID!) {
    deleteTransportation(id: $id) { success message }
  }
`);

export const GET_TRANSPORT_STATS = parseWhenUsed<
  GetTransportStatsAnswer,
  GetTransportStatsVariables
>(`
  query GetTransportStats($schoolId: ID!, $startDate: String, $endDate: String) {
    transportStats(schoolId: $schoolId, startDate: $startDate, endDate: $endDate) {
      totalVehicles availableVehicles inServiceVehicles underMaintenanceVehicles activeTrips
      completedTripsInRange totalFuelUsedInRange totalDistanceInRange
    }
  }
`);

export const CREATE_VEHICLE_ASSIGNMENT = parseWhenUsed<
  CreateVehicleAssignmentAnswer,
  CreateVehicleAssignmentVariables
>(`
  mutation CreateVehicleAssignment($input: CreateVehicleAssignmentInput!) {
    createVehicleAssignment(input: $input) {
      id role status
      staff { ${PERSON_NAME} }
    }
  }
`);

export const END_VEHICLE_ASSIGNMENT = parseWhenUsed<
  EndVehicleAssignmentAnswer,
  EndVehicleAssignmentVariables
>(`
  mutation EndVehicleAssignment($id: ID!) {
    endVehicleAssignment(id: $id) { id status endDate }
  }
`);

export const SCHOOL_VEHICLES = parseWhenUsed<SchoolVehiclesAnswer, SchoolVehiclesVariables>(`
  query SchoolVehicles {
    schoolVehicles { ...TransportationFields }
  }
  ${TRANSPORTATION_FIELDS}
`);

export const VEHICLE_ASSIGNMENTS = parseWhenUsed<
  VehicleAssignmentsAnswer,
  VehicleAssignmentsVariables
>(`
  query VehicleAssignments($input: VehicleAssignmentQueryInput!) {
    vehicleAssignments(input: $input) {
      items {
        id role status startDate
        vehicle { id name }
        staff { ${PERSON_NAME} }
      }
    }
  }
`);
