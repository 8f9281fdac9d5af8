import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import { PERSON_NAME } from './personName';

// The school's vehicles and the staff assigned to them. Vehicles are saved offline first on the
// administrator's pages; assignments, deletes and the staff screen's reads need the server.

const TRANSPORTATION_FIELDS = `
  fragment TransportationFields on Transportation {
    id name description registrationNumber seatingCapacity route status
    lastInspectionDate odometerReading
  }
`;

export const CREATE_TRANSPORTATION = parseWhenUsed(`
  mutation CreateTransportation($input: CreateTransportationInput!) {
    createTransportation(input: $input) { ...TransportationFields }
  }
  ${TRANSPORTATION_FIELDS}
`);

export const UPDATE_TRANSPORTATION = parseWhenUsed(`
  mutation UpdateTransportation($input: UpdateTransportationInput!) {
    updateTransportation(input: $input) { ...TransportationFields }
  }
  ${TRANSPORTATION_FIELDS}
`);

export const DELETE_TRANSPORTATION = parseWhenUsed(`
  mutation DeleteTransportation($id: ID!) {
    deleteTransportation(id: $id) { success message }
  }
`);

export const GET_TRANSPORT_STATS = parseWhenUsed(`
  query GetTransportStats($schoolId: ID!, $startDate: String, $endDate: String) {
    transportStats(schoolId: $schoolId, startDate: $startDate, endDate: $endDate) {
      totalVehicles availableVehicles inServiceVehicles underMaintenanceVehicles activeTrips
      completedTripsInRange totalFuelUsedInRange totalDistanceInRange
    }
  }
`);

export const CREATE_VEHICLE_ASSIGNMENT = parseWhenUsed(`
  mutation CreateVehicleAssignment($input: CreateVehicleAssignmentInput!) {
    createVehicleAssignment(input: $input) {
      id role status
      staff { ${PERSON_NAME} }
    }
  }
`);

export const END_VEHICLE_ASSIGNMENT = parseWhenUsed(`
  mutation EndVehicleAssignment($id: ID!) {
    endVehicleAssignment(id: $id) { id status endDate }
  }
`);

export const SCHOOL_VEHICLES = parseWhenUsed(`
  query SchoolVehicles {
    schoolVehicles { ...TransportationFields }
  }
  ${TRANSPORTATION_FIELDS}
`);

export const VEHICLE_ASSIGNMENTS = parseWhenUsed(`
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
