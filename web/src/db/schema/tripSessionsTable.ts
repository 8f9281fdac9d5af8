import { COMMON_COLUMNS } from './common';

// The current form of the trips table. The base-table block creates it when missing, and a
// one-time migration rebuilds a file's earlier form (which required a driver) to this text, so
// both read the same. A trip may have no driver: the server sends trips whose driver was never
// recorded, or has left.
export const TRIP_SESSIONS_TABLE = `
CREATE TABLE IF NOT EXISTS trip_sessions (
  id TEXT PRIMARY KEY, school_id TEXT, vehicle_id TEXT NOT NULL, driver_id TEXT,
  route TEXT, purpose TEXT, start_time TEXT NOT NULL, end_time TEXT, start_odometer REAL,
  end_odometer REAL, fuel_used REAL, passenger_count REAL,
  status TEXT NOT NULL DEFAULT 'IN_PROGRESS', issues_reported TEXT, notes TEXT, ${COMMON_COLUMNS}
);
CREATE INDEX IF NOT EXISTS idx_trip_driver ON trip_sessions(driver_id, start_time DESC);
CREATE INDEX IF NOT EXISTS idx_trip_vehicle ON trip_sessions(vehicle_id, status);
`;
